#pragma once

#include "platform/gfx/Screen.h"
#include "platform/x11/Display.h"

#include <mutex>
#include <optional>

namespace Tarvex {

// The X screen the program runs on, every monitor of it, as big as the
// display last saw its root window (a full-screen window follows the root's
// changes of size), its density taken once at start, and the fonts
// fontconfig knows (listed on first request, since most runs never ask).
class TX11Screen final : public TScreen {
public:
    TX11Screen(const TX11Display& display, int pixelsPerInch)
        : m_display(display)
        , m_pixelsPerInch(pixelsPerInch)
    {
    }
    int Width() const override { return m_display.Width(); }
    int Height() const override { return m_display.Height(); }
    int PixelsPerInch() const override { return m_pixelsPerInch; }
    std::vector<std::string> Fonts() const override;

private:
    const TX11Display& m_display;
    int m_pixelsPerInch;
    mutable std::mutex m_fontsMutex;
    mutable std::optional<std::vector<std::string>> m_fonts;
};

} // namespace Tarvex
