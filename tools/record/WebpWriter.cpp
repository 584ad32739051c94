#include "tools/record/WebpWriter.h"

#include "platform/gfx/Surface.h"
#include "tools/record/RecordError.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <fstream>
#include <string>

namespace Tarvex {

namespace {

// Lossless effort from 0 (fastest) to 9 (smallest). The rain's frames are
// large and mostly black; a low level keeps a 300-frame clip to seconds
// and costs little in size.
constexpr int LosslessLevel = 1;

class TAssembledData {
public:
    TAssembledData() { WebPDataInit(&m_data); }
    TAssembledData(const TAssembledData&) = delete;
    TAssembledData& operator=(const TAssembledData&) = delete;
    ~TAssembledData() { WebPDataClear(&m_data); }

    WebPData* Get() { return &m_data; }

private:
    WebPData m_data {};
};

} // namespace

void TWebpWriter::TDeleteEncoder::operator()(WebPAnimEncoder* encoder) const { WebPAnimEncoderDelete(encoder); }

void TWebpWriter::TFreePicture::operator()(WebPPicture* picture) const
{
    WebPPictureFree(picture);
    delete picture;
}

TWebpWriter::TWebpWriter(std::filesystem::path file, int width, int height)
    : m_file(std::move(file))
{
    WebPAnimEncoderOptions options {};
    if (!WebPAnimEncoderOptionsInit(&options))
        throw ERecordError(TExitCode::FileError, "libwebp: library version mismatch");
    options.anim_params.loop_count = 0; // forever
    options.anim_params.bgcolor = 0xFF000000; // opaque black, in ARGB
    m_encoder.reset(WebPAnimEncoderNew(width, height, &options));
    if (!m_encoder)
        throw ERecordError(TExitCode::FileError, "libwebp: cannot start the animation encoder");

    auto picture = std::make_unique<WebPPicture>();
    if (!WebPPictureInit(picture.get()))
        throw ERecordError(TExitCode::FileError, "libwebp: library version mismatch");
    picture->use_argb = 1;
    picture->width = width;
    picture->height = height;
    if (!WebPPictureAlloc(picture.get()))
        throw ERecordError(TExitCode::FileError, "libwebp: out of memory");
    m_picture.reset(picture.release());
}

TWebpWriter::~TWebpWriter() = default;

void TWebpWriter::Check(int webpResult, const char* what) const
{
    if (!webpResult) {
        std::string detail = WebPAnimEncoderGetError(m_encoder.get());
        throw ERecordError(
            TExitCode::FileError, std::string("libwebp: ") + what + (detail.empty() ? "" : ": " + detail));
    }
}

void TWebpWriter::AddFrame(const TSurface& frame, int delayCs)
{
    WebPPicture& picture = *m_picture;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* in = frame.Row(y);
        std::uint32_t* out = picture.argb + static_cast<std::size_t>(y) * picture.argb_stride;
        // Our pixels are 0x00RRGGBB; WebP wants the alpha byte set.
        for (int x = 0; x < picture.width; ++x)
            out[x] = in[x] | 0xFF000000u;
    }

    WebPConfig config {};
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, LosslessLevel))
        throw ERecordError(TExitCode::FileError, "libwebp: library version mismatch");
    Check(WebPAnimEncoderAdd(m_encoder.get(), &picture, m_timestampMs, &config), "cannot encode a frame");
    m_timestampMs += delayCs * 10;
}

void TWebpWriter::Finish()
{
    if (m_finished)
        return;
    // A last, empty frame marks when the final real frame ends.
    Check(WebPAnimEncoderAdd(m_encoder.get(), nullptr, m_timestampMs, nullptr), "cannot end the animation");
    TAssembledData data;
    Check(WebPAnimEncoderAssemble(m_encoder.get(), data.Get()), "cannot assemble the animation");

    std::ofstream out(m_file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.Get()->bytes), static_cast<std::streamsize>(data.Get()->size));
    out.close();
    if (!out)
        throw ERecordError(TExitCode::FileError, "cannot write the animation");
    m_finished = true;
}

} // namespace Tarvex
