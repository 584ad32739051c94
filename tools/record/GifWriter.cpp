#include "tools/record/GifWriter.h"

#include "platform/gfx/Surface.h"
#include "tools/record/RecordError.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace Tarvex {

namespace {

struct TFreeColorMap {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

std::string GifError(int code)
{
    const char* text = GifErrorString(code);
    return std::string("giflib: ") + (text ? text : "error " + std::to_string(code));
}

} // namespace

void TGifWriter::TCloseGif::operator()(GifFileType* gif) const
{
    int ignored = 0;
    EGifCloseFile(gif, &ignored);
}

TGifWriter::TGifWriter(const std::filesystem::path& file, int width, int height)
    : m_width(width)
    , m_height(height)
    , m_shown(static_cast<std::size_t>(width) * height)
    , m_indices(static_cast<std::size_t>(width) * height)
    , m_area(static_cast<std::size_t>(width) * height)
{
    int error = 0;
    m_gif.reset(EGifOpenFileName(file.c_str(), false, &error));
    if (!m_gif)
        throw ERecordError(TExitCode::FileError, GifError(error));
    // Frame delays and the loop block need the 89a format.
    EGifSetGifVersion(m_gif.get(), true);

    std::array<GifColorType, TRainPalette::Size> colors {};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        TColor c = m_palette.Colors()[i];
        colors[i] = GifColorType { RedOf(c), GreenOf(c), BlueOf(c) };
    }
    std::unique_ptr<ColorMapObject, TFreeColorMap> map(GifMakeMapObject(TRainPalette::Size, colors.data()));
    if (!map)
        throw ERecordError(TExitCode::FileError, GifError(E_GIF_ERR_NOT_ENOUGH_MEM));
    Check(EGifPutScreenDesc(m_gif.get(), width, height, 8, 0, map.get()));

    // The application block that makes browsers loop the animation forever.
    static constexpr char LoopApplication[] = "NETSCAPE2.0";
    static constexpr unsigned char LoopForever[] = { 1, 0, 0 };
    Check(EGifPutExtensionLeader(m_gif.get(), APPLICATION_EXT_FUNC_CODE));
    Check(EGifPutExtensionBlock(m_gif.get(), sizeof LoopApplication - 1, LoopApplication));
    Check(EGifPutExtensionBlock(m_gif.get(), sizeof LoopForever, LoopForever));
    Check(EGifPutExtensionTrailer(m_gif.get()));
}

TGifWriter::~TGifWriter() = default;

void TGifWriter::Check(int gifResult) const
{
    if (gifResult != GIF_OK)
        throw ERecordError(TExitCode::FileError, GifError(m_gif->Error));
}

void TGifWriter::AddFrame(const TSurface& frame, int delayCs)
{
    if (!m_gif)
        throw ERecordError(TExitCode::FileError, "giflib: frame added after the end");

    // The changed rectangle: rows and columns whose pixels differ from the
    // frame before. The first frame is all change.
    int left = 0, top = 0, right = m_width, bottom = m_height;
    if (m_hasFrame) {
        left = m_width;
        right = 0;
        top = m_height;
        bottom = 0;
        for (int y = 0; y < m_height; ++y) {
            const std::uint32_t* now = frame.Row(y);
            const std::uint32_t* before = &m_shown[static_cast<std::size_t>(y) * m_width];
            if (std::memcmp(now, before, sizeof(std::uint32_t) * m_width) == 0)
                continue;
            top = std::min(top, y);
            bottom = y + 1;
            int x = 0;
            while (now[x] == before[x])
                ++x;
            left = std::min(left, x);
            int end = m_width;
            while (now[end - 1] == before[end - 1])
                --end;
            right = std::max(right, end);
        }
    }

    if (left >= right) {
        // Nothing changed: one unchanged pixel keeps the frame and its delay.
        PutArea(0, 0, 1, 1, delayCs, false);
        return;
    }

    // Inside the area, pixels that did not change are stored as the
    // transparent entry, which lets what is shown already stand. Long runs
    // of it cost next to nothing, while the rain changes only here and there.
    const bool firstFrame = !m_hasFrame;
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* now = frame.Row(y);
        std::size_t offset = static_cast<std::size_t>(y) * m_width;
        for (int x = left; x < right; ++x) {
            std::uint8_t& index = m_area[offset + x];
            if (!firstFrame && now[x] == m_shown[offset + x]) {
                index = TransparentIndex;
            } else {
                m_shown[offset + x] = now[x];
                index = m_indices[offset + x] = m_palette.IndexOf(now[x]);
            }
        }
    }
    PutArea(left, top, right, bottom, delayCs, !firstFrame);
    m_hasFrame = true;
}

void TGifWriter::PutArea(int left, int top, int right, int bottom, int delayCs, bool transparent)
{
    GraphicsControlBlock control {};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = std::max(delayCs, 0);
    control.TransparentColor = transparent ? TransparentIndex : NO_TRANSPARENT_COLOR;
    GifByteType extension[4] {};
    std::size_t length = EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(m_gif.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension));

    std::vector<std::uint8_t>& source = transparent ? m_area : m_indices;
    Check(EGifPutImageDesc(m_gif.get(), left, top, right - left, bottom - top, false, nullptr));
    for (int y = top; y < bottom; ++y)
        Check(EGifPutLine(m_gif.get(), &source[static_cast<std::size_t>(y) * m_width + left], right - left));
}

void TGifWriter::Finish()
{
    if (!m_gif)
        return;
    int error = 0;
    // Closing writes the trailer; the file is freed whether or not it worked.
    if (EGifCloseFile(m_gif.release(), &error) != GIF_OK)
        throw ERecordError(TExitCode::FileError, GifError(error));
}

} // namespace Tarvex
