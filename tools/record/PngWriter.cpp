#include "tools/record/PngWriter.h"

#include "platform/gfx/Surface.h"
#include "tools/record/RecordError.h"

#include <png.h>

#include <string>
#include <vector>

namespace Tarvex {

namespace {

// libpng's simplified writer keeps its state in a png_image, released by
// png_image_free (also after a failure).
class TPngImage {
public:
    TPngImage() { m_image.version = PNG_IMAGE_VERSION; }
    TPngImage(const TPngImage&) = delete;
    TPngImage& operator=(const TPngImage&) = delete;
    ~TPngImage() { png_image_free(&m_image); }

    png_image* operator->() { return &m_image; }
    png_image* Get() { return &m_image; }

private:
    png_image m_image {};
};

} // namespace

void WritePng(const TSurface& surface, const std::filesystem::path& file)
{
    const int width = surface.Width();
    const int height = surface.Height();
    std::vector<png_byte> rgb(static_cast<std::size_t>(width) * height * 3);
    png_byte* out = rgb.data();
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = surface.Row(y);
        for (int x = 0; x < width; ++x) {
            *out++ = RedOf(row[x]);
            *out++ = GreenOf(row[x]);
            *out++ = BlueOf(row[x]);
        }
    }

    TPngImage image;
    image->width = static_cast<png_uint_32>(width);
    image->height = static_cast<png_uint_32>(height);
    image->format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(image.Get(), file.c_str(), 0, rgb.data(), width * 3, nullptr))
        throw ERecordError(TExitCode::FileError, std::string("libpng: ") + image->message);
}

} // namespace Tarvex
