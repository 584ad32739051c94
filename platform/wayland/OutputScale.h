#pragma once

#include "platform/gfx/Rect.h"

#include <vector>

namespace Tarvex {

// Scales on Wayland are counted in 120ths, as wp_fractional_scale_v1 counts
// them: 120 is 1, 180 is 1.5, 240 is 2.
constexpr int WaylandScaleUnit = 120;

// What an output says of its scale: its logical size (xdg-output), the size
// of its current mode in device pixels, whether its transform turns it a
// quarter (the mode then stands the other way), and its integer scale
// (wl_output.scale, 1 before version 2).
struct TWaylandOutputScale {
    TSize Logical {};
    TSize Mode {};
    bool Turned { false };
    int IntegerScale { 1 };
};

// An output's scale in 120ths. Without fractional scaling its integer scale;
// with it (a compositor offering wp_fractional_scale_manager_v1 and
// wp_viewporter), its mode over its logical size, which is what such a
// compositor makes the logical size from, or the integer scale when either
// size is not known.
int OutputScale(const TWaylandOutputScale& output, bool fractional);

// The one picture's scale over a layout of outputs: the largest of theirs,
// so that the densest output shows it pixel for pixel and the others have it
// scaled down by the compositor; 1 (120) with no output.
int PictureScale(const std::vector<TWaylandOutputScale>& outputs, bool fractional);

// The density a picture at the scale is drawn at: 96 dpi times the scale,
// to nearest, so that sizes in 96-dpi units keep their logical size.
int PixelsPerInchAt(int scale);

// A logical coordinate, size or rectangle at the scale, in device pixels,
// each edge rounded to nearest (halves away from zero), so that outputs side
// by side stay side by side.
int ScaleCoordinate(int logical, int scale);
TSize ScaleSize(TSize logical, int scale);
TRect ScaleRect(const TRect& logical, int scale);

// The rectangle round every non-empty one (outputs' logical places), or 1x1
// at the origin when there is none.
TRect LayoutBounds(const std::vector<TRect>& outputs);

} // namespace Tarvex
