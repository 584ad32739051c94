#pragma once

#include "platform/gfx/Screen.h"
#include "platform/win32/SystemDensity.h"

namespace Tarvex {

// The virtual screen: the rectangle that holds every monitor.
TRect VirtualScreenRect();

// The whole desktop, every monitor of it (the virtual screen, whose origin
// is below zero when a monitor stands left of or above the primary one),
// asked afresh on every call so that a change of monitors or resolution is
// seen. Fonts are the installed families' face names, each
// once, in the system's case-insensitive order.
class TWin32Screen final : public TScreen {
public:
    int Width() const override;
    int Height() const override;
    TRect Bounds() const override;
    std::vector<std::string> Fonts() const override;
    int PixelsPerInch() const override { return SystemPixelsPerInch(); }
};

} // namespace Tarvex
