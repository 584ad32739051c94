#pragma once

#include "platform/gfx/Screen.h"

#include <mutex>
#include <optional>

namespace Tarvex {

// The X screen the program runs on, its size taken once at start, and the
// fonts fontconfig knows (listed on first request, since most runs never
// ask).
class TX11Screen final : public TScreen {
public:
    TX11Screen(int width, int height)
        : m_width(width)
        , m_height(height)
    {
    }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    std::vector<std::string> Fonts() const override;

private:
    int m_width;
    int m_height;
    mutable std::mutex m_fontsMutex;
    mutable std::optional<std::vector<std::string>> m_fonts;
};

} // namespace Tarvex
