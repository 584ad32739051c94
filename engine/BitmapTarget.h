#pragma once

#include "engine/RainTarget.h"
#include "platform/gfx/Bitmap.h"

namespace Tarvex {

class TGlyphRenderer;

// A bare picture to rain on, for the recorder, tests and benchmarks: an
// off-screen bitmap of the given size standing in for the main window,
// drawn with the platform's glyphs. Covering the window, it stands in for
// one that follows another program's window, and SetSize resizes it.
class TBitmapTarget final : public TRainTarget {
public:
    TBitmapTarget(TGlyphRenderer& glyphs, int width, int height, TGridCover cover = TGridCover::gcScreen)
        : m_bitmap(&glyphs)
        , m_cover(cover)
    {
        SetSize(width, height);
    }

    TCanvas& Canvas() override { return m_bitmap.Canvas(); }
    int Height() const override { return m_bitmap.Height(); }
    TGridCover GridCover() const override { return m_cover; }
    TSurface& Surface() { return m_bitmap.Canvas().Surface(); }
    const TSurface& Surface() const { return m_bitmap.Canvas().Surface(); }

    // As a form's canvas follows its client area: a new size starts black.
    void SetSize(int width, int height)
    {
        m_bitmap.SetWidth(width);
        m_bitmap.SetHeight(height);
    }

private:
    TBitmap m_bitmap;
    TGridCover m_cover;
};

} // namespace Tarvex
