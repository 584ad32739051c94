#pragma once

#include "engine/RainTarget.h"
#include "platform/gfx/Bitmap.h"

namespace Tarvex {

// The recorder's stand-in for the saver's window: an off-screen bitmap the
// size of the picture, drawn with the platform's glyphs.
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
    const TSurface& Surface() const { return m_bitmap.Canvas().Surface(); }

private:
    TBitmap m_bitmap;
};

} // namespace Tarvex
