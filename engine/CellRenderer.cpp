#include "engine/Unit2.h"

#include "engine/CellInks.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/CanvasState.h"

namespace Tarvex {

namespace {

// Where each kind's ink sits in CellInks::All.
int InkIndex(CellKind kind, bool flashPhase)
{
    switch (kind) {
    case CellKind::ckTrail:
        return 0;
    case CellKind::ckHead:
        return flashPhase ? 3 : 2;
    case CellKind::ckShock:
        return 2;
    case CellKind::ckNormal:
    case CellKind::ckShockClear:
    case CellKind::ckBlank:
        break;
    }
    return 1;
}

} // namespace

void MoveTimer::DrawCell(std::int16_t column, std::int16_t row, std::uint8_t glyph, CellKind kind)
{
    TSurface& screen = m_target.Canvas().Surface();
    const int x = column * CellSize;
    const int y = row * CellSize;
    if (kind == CellKind::ckBlank) {
        // What the renderer draws for a blank: its black background.
        screen.Fill(TRect { x, y, x + CellSize, y + CellSize }, clBlack);
    } else {
        const int ink = InkIndex(kind, FlashPhase);
        m_cells.Prepare(CellSize, MirrorGlyphs);
        const TSurface* cell = m_cells.Find(glyph, ink);
        if (!cell)
            cell = &m_cells.Keep(glyph, ink, RenderCell(glyph, CellInks::All[static_cast<std::size_t>(ink)]));
        screen.Copy(*cell, cell->Bounds(), TPoint { x, y });
    }

    if (kind < CellKind::ckShock)
        CharGrid[column][row] = glyph;
}

const TSurface& MoveTimer::RenderCell(std::uint8_t glyph, TColor ink)
{
    // Glyphs sit this far above the cell's top so that the body of a
    // capital fills the cell rather than the font's leading.
    const int y0 = -(FontSize / 4) - 1;

    TCanvas& glyphCanvas = GlyphBitmap.Canvas();
    const TCanvasStateSaver glyphState(glyphCanvas);
    glyphCanvas.Pen.Style = TPenStyle::psClear;
    glyphCanvas.Brush.Style = TBrushStyle::bsSolid;
    glyphCanvas.Brush.Color = clBlack;
    glyphCanvas.Rectangle(0, 0, CellSize + 2, CellSize + 2);

    glyphCanvas.Font.Color = ink;
    glyphCanvas.Pen.Style = TPenStyle::psSolid;
    glyphCanvas.Brush.Style = TBrushStyle::bsClear;
    const char text = static_cast<char>(glyph);
    glyphCanvas.TextOut(0, y0, std::string_view(&text, 1));

    if (!MirrorGlyphs)
        return glyphCanvas.Surface();
    TCanvas& mirrorCanvas = MirrorBitmap.Canvas();
    const TCanvasStateSaver mirrorState(mirrorCanvas);
    mirrorCanvas.CopyMode = TCopyMode::cmSrcCopy;
    for (int x = 0; x < CellSize; ++x)
        mirrorCanvas.CopyRect(
            TRect { CellSize - 1 - x, 0, CellSize - x, CellSize }, glyphCanvas, TRect { x, 0, x + 1, CellSize });
    return mirrorCanvas.Surface();
}

void MoveTimer::WarmCells()
{
    m_cells.Prepare(CellSize, MirrorGlyphs);
    for (const std::string* glyphs : { &CharPool, &CustomText })
        for (const char c : *glyphs) {
            const auto glyph = static_cast<std::uint8_t>(c);
            for (int ink = 0; ink < TCellCache::InkCount; ++ink)
                if (!m_cells.Find(glyph, ink))
                    m_cells.Keep(glyph, ink, RenderCell(glyph, CellInks::All[static_cast<std::size_t>(ink)]));
        }
}

void MoveTimer::SetFontName(const std::string& name)
{
    FontName = name;
    m_cells.Clear();
    GlyphBitmap.Canvas().Font.Name = FontName;
}

void MoveTimer::SetFontBold(bool bold)
{
    FontBold = bold;
    m_cells.Clear();
    GlyphBitmap.Canvas().Font.Style = bold ? TFontStyles(TFontStyle::fsBold) : TFontStyles();
}

} // namespace Tarvex
