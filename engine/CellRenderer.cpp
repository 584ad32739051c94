#include "engine/Unit2.h"

#include "engine/CellInks.h"
#include "platform/Canvas.h"

namespace Tarvex {

void MoveTimer::DrawCell(std::int16_t column, std::int16_t row, std::uint8_t glyph, CellKind kind)
{
    if (GlyphBitmap) {
        // Glyphs sit this far above the cell's top so that the body of a
        // capital fills the cell rather than the font's leading.
        const int y0 = -(FontSize / 4) - 1;

        TCanvas& glyphCanvas = GlyphBitmap->Canvas();
        glyphCanvas.Pen.Style = TPenStyle::psClear;
        glyphCanvas.Brush.Style = TBrushStyle::bsSolid;
        glyphCanvas.Brush.Color = clBlack;
        glyphCanvas.Rectangle(0, 0, CellSize + 2, CellSize + 2);

        switch (kind) {
        case CellKind::ckBlank:
            break;
        case CellKind::ckTrail:
            glyphCanvas.Font.Color = CellInks::Trail;
            break;
        case CellKind::ckNormal:
        case CellKind::ckShockClear:
            glyphCanvas.Font.Color = CellInks::Normal;
            break;
        case CellKind::ckHead:
            glyphCanvas.Font.Color = FlashPhase ? CellInks::DimHead : CellInks::Head;
            break;
        case CellKind::ckShock:
            glyphCanvas.Font.Color = CellInks::Head;
            break;
        }

        if (kind != CellKind::ckBlank) {
            glyphCanvas.Pen.Style = TPenStyle::psSolid;
            glyphCanvas.Brush.Style = TBrushStyle::bsClear;
            const char text = static_cast<char>(glyph);
            glyphCanvas.TextOut(0, y0, std::string_view(&text, 1));
        }

        if (MirrorGlyphs) {
            TCanvas& mirrorCanvas = MirrorBitmap->Canvas();
            mirrorCanvas.CopyMode = TCopyMode::cmSrcCopy;
            for (int x = 0; x < CellSize; ++x)
                mirrorCanvas.CopyRect(TRect { CellSize - 1 - x, 0, CellSize - x, CellSize }, glyphCanvas,
                    TRect { x, 0, x + 1, CellSize });
        }

        const TBitmap& shown = MirrorGlyphs ? *MirrorBitmap : *GlyphBitmap;
        m_target.Canvas().Draw(column * CellSize, row * CellSize, shown.Canvas());
    }

    if (kind < CellKind::ckShock)
        CharGrid[column][row] = glyph;
}

void MoveTimer::SetFontName(const std::string& name)
{
    FontName = name;
    if (GlyphBitmap)
        GlyphBitmap->Canvas().Font.Name = FontName;
}

void MoveTimer::SetFontBold(bool bold)
{
    FontBold = bold;
    if (GlyphBitmap)
        GlyphBitmap->Canvas().Font.Style = bold ? TFontStyles(TFontStyle::fsBold) : TFontStyles();
}

} // namespace Tarvex
