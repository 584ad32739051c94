#include "engine/Unit2.h"

#include "platform/core/Random.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/SystemServices.h"

#include <cstring>

namespace Tarvex {

namespace {
// Flicker tries land anywhere in this fixed range; cells beyond the grid
// in use hold spaces, so tries there do nothing.
constexpr std::int32_t FlickerColumns = 160;
constexpr std::int32_t FlickerRows = 128;
}

void MoveTimer::ScrollColumns(std::int32_t count)
{
    if (count <= 0)
        return;
    TRandom& random = m_platform.Random();
    for (std::int32_t i = 0; i < count; ++i)
        ScrollColumn(random.RandomBelow(ColCount + 1));
}

void MoveTimer::ScrollColumn(std::int32_t column)
{
    TCanvas& canvas = m_target.Canvas();
    canvas.CopyMode = TCopyMode::cmSrcCopy;
    const int x = column * CellSize;
    const int height = m_target.Height();

    std::uint8_t* cells = CharGrid[column];
    std::memmove(cells + 1, cells, static_cast<std::size_t>(RowCount));

    canvas.CopyRect(
        TRect { x, CellSize, x + CellSize, height }, canvas, TRect { x, 0, x + CellSize, height - CellSize });

    // The pen stays clear from the wipe, so this paints exactly the top cell.
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = clBlack;
    canvas.Rectangle(x, 0, x + CellSize + 1, CellSize + 1);

    if (SpawnFlag[column]) {
        const std::uint8_t glyph = PickGlyph();
        cells[0] = glyph;
        DrawCell(static_cast<std::int16_t>(column), 0, glyph, CellKind::ckNormal);
    } else {
        cells[0] = Empty;
    }
}

void MoveTimer::FlickerCells(std::int32_t count)
{
    if (count <= 0)
        return;
    TRandom& random = m_platform.Random();
    for (std::int32_t i = 0; i < count; ++i) {
        const auto column = static_cast<std::int16_t>(random.RandomBelow(FlickerColumns));
        const auto row = static_cast<std::int16_t>(random.RandomBelow(FlickerRows));
        if (CharGrid[column][row] != Empty)
            DrawCell(column, row, PickGlyph(), CellKind::ckNormal);
    }
}

} // namespace Tarvex
