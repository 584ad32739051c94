#pragma once

#include "engine/RainTarget.h"
#include "platform/gfx/Bitmap.h"

namespace Tarvex {

class TGlyphRenderer;

// A bare picture to rain on, for the recorder, tests and benchmarks: an
// off-screen bitmap of the given size standing in for the main window,
// drawn with the platform's glyphs.
class TBitmapTarget final : public TRainTarget {
public:
    TBitmapTarget(TGlyphRenderer& glyphs, int width, int height)
        : m_bitmap(&glyphs)
    {
        m_bitmap.SetWidth(width);
        m_bitmap.SetHeight(height);
    }

    TCanvas& Canvas() override { return m_bitmap.Canvas(); }
    int Height() const override { return m_bitmap.Height(); }
    TSurface& Surface() { return m_bitmap.Canvas().Surface(); }
    const TSurface& Surface() const { return m_bitmap.Canvas().Surface(); }

private:
    TBitmap m_bitmap;
};

} // namespace Tarvex
