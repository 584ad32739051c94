#include "engine/Unit2.h"

#include "platform/core/Random.h"
#include "platform/gfx/SystemServices.h"

#include <cstring>

namespace Tarvex {

namespace {
// The list holds 258 entries; appending stops here so one stays spare.
constexpr std::int16_t LastDropLimit = 256;
}

void MoveTimer::LaunchDrop(std::int32_t level, std::uint8_t kind)
{
    if (level <= 0)
        return;
    TRandom& random = m_platform.Random();
    if (random.RandomBelow(5 - level) != 0)
        return;
    if (LastDrop >= LastDropLimit)
        return;
    ++LastDrop;
    DropRow[LastDrop] = 0;
    DropCol[LastDrop] = static_cast<std::uint8_t>(random.RandomBelow(ColCount + 1));
    DropKind[LastDrop] = kind;
}

void MoveTimer::AdvanceDrops()
{
    int index = 0;
    while (index <= LastDrop) {
        const auto column = static_cast<std::int16_t>(DropCol[index]);
        const auto row = static_cast<std::int16_t>(++DropRow[index]);
        std::uint8_t* cells = CharGrid[column];
        const bool tracer = DropKind[index] == dkTracer;

        if (tracer) {
            if (cells[row] == Empty)
                cells[row] = PickGlyph();
            DrawCell(column, static_cast<std::int16_t>(row - 1), cells[row - 1], CellKind::ckNormal);
            DrawCell(column, row, cells[row], CellKind::ckHead);
        } else {
            DrawCell(column, row, cells[row], CellKind::ckTrail);
            cells[row] = Empty;
            if (row > 1)
                DrawCell(column, static_cast<std::int16_t>(row - 2), cells[row - 2], CellKind::ckBlank);
        }

        if (row < RowCount) {
            ++index;
            continue;
        }

        if (!tracer)
            DrawCell(column, static_cast<std::int16_t>(row - 1), cells[row - 1], CellKind::ckBlank);
        // Removing keeps the list in launch order; the drop that moves into
        // this place is visited next.
        const std::size_t later = static_cast<std::size_t>(LastDrop - index);
        std::memmove(&DropCol[index], &DropCol[index + 1], later);
        std::memmove(&DropRow[index], &DropRow[index + 1], later);
        std::memmove(&DropKind[index], &DropKind[index + 1], later);
        --LastDrop;
    }
}

} // namespace Tarvex
