#include "engine/Unit2.h"

#include "platform/core/Random.h"
#include "platform/gfx/SystemServices.h"

#include <algorithm>

namespace Tarvex {

namespace {
// A draw from 0 to 3644 below ShockChance (5 x Shocks^3) starts a shock.
constexpr std::int32_t ShockDraw = 3645;
}

// The outline of the square of radius `radius` around the centre, clamped
// to the grid: top and bottom cells column by column, then left and right
// cells row by row. Corners come twice, and radius 0 is the centre four times.
template <typename DrawOne> void MoveTimer::ForEachRingCell(std::int16_t radius, DrawOne drawOne)
{
    const auto left = static_cast<std::int16_t>(std::max(ShockCol - radius, 0));
    const auto right = static_cast<std::int16_t>(std::min<int>(ShockCol + radius, ColCount));
    const auto top = static_cast<std::int16_t>(std::max(ShockRow - radius, 0));
    const auto bottom = static_cast<std::int16_t>(std::min<int>(ShockRow + radius, RowCount));
    for (auto x = left; x <= right; ++x) {
        drawOne(x, top);
        drawOne(x, bottom);
    }
    for (auto y = top; y <= bottom; ++y) {
        drawOne(left, y);
        drawOne(right, y);
    }
}

void MoveTimer::UpdateShock()
{
    TRandom& random = m_platform.Random();

    if (!ShockGrowing && !ShockErasing && Shocks > 0 && random.RandomBelow(ShockDraw) < ShockChance) {
        ShockCol = static_cast<std::int16_t>(random.RandomBelow(ColCount + 1));
        ShockRow = static_cast<std::int16_t>(random.RandomBelow(RowCount + 1));
        ShockGrowing = true;
        ShockErasing = true;
        ShockRadius = 1;
        EraseRadius = static_cast<std::int16_t>(-2 - random.RandomBelow(4));
    }

    if (ShockErasing && EraseRadius >= 0) {
        ForEachRingCell(
            EraseRadius, [this](std::int16_t x, std::int16_t y) { DrawCell(x, y, Empty, CellKind::ckShockClear); });
        if (EraseRadius == ShockRadius) {
            ShockErasing = false;
            ShockGrowing = false;
            EraseRadius = 0;
            ShockRadius = 0;
        }
    }

    if (ShockErasing)
        ++EraseRadius;

    if (ShockGrowing) {
        ForEachRingCell(
            ShockRadius, [this](std::int16_t x, std::int16_t y) { DrawCell(x, y, PickGlyph(), CellKind::ckShock); });
        ++ShockRadius;
        if (random.RandomBelow(10) == 0)
            ShockGrowing = false;
        else if (ShockCol - ShockRadius < 0 || ShockCol + ShockRadius > ColCount || ShockRow - ShockRadius < 0
            || ShockRow + ShockRadius > RowCount)
            ShockGrowing = false;
    }
}

} // namespace Tarvex
