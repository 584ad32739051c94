#pragma once

#include "platform/gfx/GlyphRenderer.h"

#include <memory>

namespace Tarvex {

// Text drawn by GDI in the system's fonts: each byte is a character of the
// system's ANSI code page. The surface's pixels are copied into a DIB
// section, drawn on with TextOutA and copied back, so GDI's own
// antialiasing over the existing pixels is what the surface shows. Fonts,
// the memory DC and the DIB section are kept between calls: drawing in a
// font used before allocates nothing. Text is measured in fonts made as
// the controls' own are (CreateGdiFont), so a label's measure is what its
// window shows. Safe to call from any thread, one call at a time.
class TGdiGlyphRenderer final : public TGlyphRenderer {
public:
    TGdiGlyphRenderer();
    ~TGdiGlyphRenderer() override;

    void TextOut(TSurface& target, int x, int y, const TFont& font, std::string_view text, const TRect& clip) override;
    TSize TextExtent(const TFont& font, std::string_view text) override;

private:
    struct TImpl;
    std::unique_ptr<TImpl> m_impl;
};

} // namespace Tarvex
