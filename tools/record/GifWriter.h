#pragma once

#include "tools/record/AnimationWriter.h"
#include "tools/record/Palette.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

struct GifFileType;

namespace Tarvex {

// A looping GIF89a animation with one fixed palette (TRainPalette). Each
// frame after the first stores only the rectangle that changed, with the
// unchanged pixels in it transparent, and leaves the rest as it was.
class TGifWriter final : public TAnimationWriter {
public:
    TGifWriter(const std::filesystem::path& file, int width, int height);
    ~TGifWriter() override;

    void AddFrame(const TSurface& frame, int delayCs) override;
    void Finish() override;

private:
    struct TCloseGif {
        void operator()(GifFileType* gif) const;
    };

    void Check(int gifResult) const;
    void PutArea(int left, int top, int right, int bottom, int delayCs, bool transparent);

    std::unique_ptr<GifFileType, TCloseGif> m_gif;
    int m_width;
    int m_height;
    TRainPalette m_palette;
    // The last entry, which the palette leaves unused.
    static constexpr std::uint8_t TransparentIndex = TRainPalette::Size - 1;

    // The picture shown so far, as given and as palette indices, and the
    // indices of the area being stored.
    std::vector<std::uint32_t> m_shown;
    std::vector<std::uint8_t> m_indices;
    std::vector<std::uint8_t> m_area;
    bool m_hasFrame { false };
};

} // namespace Tarvex
