#pragma once

#include "platform/gfx/Rect.h"

#include <string>
#include <vector>

namespace Tarvex {

// The screen the program runs on: its size in pixels, its density and the
// names of the fonts installed for it. The screen is the whole desktop,
// every monitor of it: the rectangle that holds them all, whose origin lies
// left of or above the primary monitor's top-left corner (0, 0) when a
// monitor stands there.
class TScreen {
public:
    virtual ~TScreen() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Where the desktop lies, in the coordinates of windows on it.
    virtual TRect Bounds() const { return TRect { 0, 0, Width(), Height() }; }
    virtual std::vector<std::string> Fonts() const = 0;
    // Dots per inch, as the system is set to: what a size given in 96-dpi
    // units is scaled by.
    virtual int PixelsPerInch() const = 0;
};

} // namespace Tarvex
