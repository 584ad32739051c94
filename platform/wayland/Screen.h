#pragma once

#include "platform/gfx/Screen.h"
#include "platform/wayland/Display.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Tarvex {

// The outputs' layout as the display last heard of it, every output of it,
// in the picture's device pixels, with its top-left as the origin the
// outputs' places are taken from; 96 dpi times the picture's scale, so that
// sizes in 96-dpi units keep their logical size; and the fonts fontconfig
// knows (listed on first request, since most runs never ask).
class TWaylandScreen final : public TScreen {
public:
    explicit TWaylandScreen(const TWaylandDisplay& display)
        : m_display(display)
    {
    }
    int Width() const override { return m_display.DeviceLayout().Width(); }
    int Height() const override { return m_display.DeviceLayout().Height(); }
    int PixelsPerInch() const override { return PixelsPerInchAt(m_display.Scale()); }
    std::vector<std::string> Fonts() const override;

private:
    const TWaylandDisplay& m_display;
    mutable std::mutex m_fontsMutex;
    mutable std::optional<std::vector<std::string>> m_fonts;
};

} // namespace Tarvex
