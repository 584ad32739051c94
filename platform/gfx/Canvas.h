#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Rect.h"

#include <string_view>

namespace Tarvex {

class TSurface;
class TGlyphRenderer;

enum class TBrushStyle { bsSolid, bsClear };
enum class TPenStyle { psSolid, psClear };

// Raster operations for CopyRect; the values are those of the Windows ROP
// codes so that a backend can pass them through.
enum class TCopyMode : unsigned {
    cmSrcCopy = 0x00CC0020,
    cmBlackness = 0x00000042,
    cmWhiteness = 0x00FF0062,
    cmSrcInvert = 0x00660046,
    cmSrcAnd = 0x008800C6,
    cmSrcPaint = 0x00EE0086,
};

struct TBrush {
    TBrushStyle Style { TBrushStyle::bsSolid };
    TColor Color { clWhite };
};

struct TPen {
    TPenStyle Style { TPenStyle::psSolid };
    TColor Color { clBlack };
};

// Drawing state and operations over one surface. Pen, brush, font and copy
// mode persist between calls, as on a real device context.
class TCanvas {
public:
    TCanvas(TSurface& surface, TGlyphRenderer* glyphs);

    TBrush Brush {};
    TPen Pen {};
    TFont Font {};
    TCopyMode CopyMode { TCopyMode::cmSrcCopy };

    TSurface& Surface() { return *m_surface; }
    const TSurface& Surface() const { return *m_surface; }
    TGlyphRenderer* Glyphs() const { return m_glyphs; }

    // With a solid pen: a one-pixel outline in Pen.Color on the edge of
    // (x1, y1)-(x2, y2) and the inside filled with the brush. With a clear
    // pen: the brush fills (x1, y1) to (x2 - 1, y2 - 1), right and bottom
    // edge excluded. A clear brush fills nothing.
    void Rectangle(int x1, int y1, int x2, int y2);
    void FillRect(const TRect& area);
    void TextOut(int x, int y, std::string_view text);
    // Copies source's srcArea into destArea of this canvas with CopyMode,
    // scaling when the sizes differ. Overlap-safe when source is this canvas.
    void CopyRect(const TRect& destArea, const TCanvas& source, const TRect& srcArea);
    // Draws the whole of source's surface with its top-left corner at (x, y).
    void Draw(int x, int y, const TCanvas& source);

private:
    TSurface* m_surface;
    TGlyphRenderer* m_glyphs;
};

} // namespace Tarvex
