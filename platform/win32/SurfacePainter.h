#pragma once

#include "platform/gfx/Color.h"
#include "platform/win32/WinApi.h"

namespace Tarvex {

class TSurface;

// Puts the part of area (client pixels) that the surface covers on the
// device context pixel for pixel, and fills the rest of area, beyond the
// surface's edges, with background.
void PaintSurface(HDC dc, const TSurface& surface, const RECT& area, TColor background);

} // namespace Tarvex
