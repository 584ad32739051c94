#pragma once

#include "platform/gfx/Screen.h"

namespace Tarvex {

// The primary display, asked afresh on every call so that a change of
// resolution is seen. Fonts are the installed families' face names, each
// once, in the system's case-insensitive order.
class TWin32Screen final : public TScreen {
public:
    int Width() const override;
    int Height() const override;
    std::vector<std::string> Fonts() const override;
};

} // namespace Tarvex
