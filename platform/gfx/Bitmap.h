#pragma once

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Surface.h"

namespace Tarvex {

class TGlyphRenderer;

// An off-screen picture: a surface of its own with a canvas on it. Pixels
// are always 32-bit; switching Monochrome on reduces the picture to black
// (black pixels) and white (every other pixel) at that moment.
class TBitmap {
public:
    explicit TBitmap(TGlyphRenderer* glyphs);
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return m_surface.Width(); }
    int Height() const { return m_surface.Height(); }
    void SetWidth(int width);
    void SetHeight(int height);
    bool Monochrome() const { return m_monochrome; }
    void SetMonochrome(bool monochrome);

    TCanvas& Canvas() { return m_canvas; }
    const TCanvas& Canvas() const { return m_canvas; }

private:
    TSurface m_surface;
    TCanvas m_canvas;
    bool m_monochrome { false };
};

} // namespace Tarvex
