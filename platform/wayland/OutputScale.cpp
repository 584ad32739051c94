/*
 * Works out output scales in 120ths and applies them to coordinates, in integer arithmetic with
 * one shared rounding. Products are widened to 64 bits before they are divided.
 */
#include "platform/wayland/OutputScale.h"

#include <algorithm>
#include <cstdint>

namespace Tarvex {

namespace {

// n / d to nearest, halves away from zero; d > 0.
std::int64_t Nearest(std::int64_t n, std::int64_t d) { return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d); }

} // namespace

int OutputScale(const TWaylandOutputScale& output, bool fractional)
{
    const int integer = std::max(1, output.IntegerScale) * WaylandScaleUnit;
    if (!fractional)
        return integer;
    // The logical width is already turned, so it is compared with the mode's side that lies along
    // it. A 2560 wide mode over a logical width of 1707 gives 307200 / 1707, rounded to 180.
    const int modeWidth = output.Turned ? output.Mode.Height : output.Mode.Width;
    if (output.Logical.Width <= 0 || modeWidth <= 0)
        return integer;
    return static_cast<int>(std::max<std::int64_t>(
        1, Nearest(static_cast<std::int64_t>(modeWidth) * WaylandScaleUnit, output.Logical.Width)));
}

int PictureScale(const std::vector<TWaylandOutputScale>& outputs, bool fractional)
{
    int scale = 0;
    for (const TWaylandOutputScale& output : outputs)
        scale = std::max(scale, OutputScale(output, fractional));
    return scale > 0 ? scale : WaylandScaleUnit;
}

int PixelsPerInchAt(int scale) { return static_cast<int>(Nearest(96LL * scale, WaylandScaleUnit)); }

int ScaleCoordinate(int logical, int scale)
{
    return static_cast<int>(Nearest(static_cast<std::int64_t>(logical) * scale, WaylandScaleUnit));
}

TSize ScaleSize(TSize logical, int scale)
{
    return TSize { ScaleCoordinate(logical.Width, scale), ScaleCoordinate(logical.Height, scale) };
}

TRect ScaleRect(const TRect& logical, int scale)
{
    // Edges are scaled, not the size, so the width may differ from ScaleSize's: at 180, edges 1
    // and 2 become 2 and 3, a width of 1, while a size of 1 becomes 2.
    return TRect { ScaleCoordinate(logical.Left, scale), ScaleCoordinate(logical.Top, scale),
        ScaleCoordinate(logical.Right, scale), ScaleCoordinate(logical.Bottom, scale) };
}

TRect LayoutBounds(const std::vector<TRect>& outputs)
{
    TRect layout {};
    bool first = true;
    for (const TRect& bounds : outputs) {
        if (bounds.IsEmpty())
            continue;
        // The first non-empty rectangle is taken as it is, so the zeroed start value never enters
        // the union.
        layout = first ? bounds : Union(layout, bounds);
        first = false;
    }
    return first ? TRect { 0, 0, 1, 1 } : layout;
}

} // namespace Tarvex
