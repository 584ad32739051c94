#pragma once

#include "platform/gfx/Screen.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Tarvex {

// The outputs' layout as the compositor gave it at start, every output of
// it, with its top-left as the origin the outputs' places are taken from;
// at 96 dpi until output scales are followed; and the fonts fontconfig
// knows (listed on first request, since most runs never ask).
class TWaylandScreen final : public TScreen {
public:
    TWaylandScreen(int width, int height)
        : m_width(width)
        , m_height(height)
    {
    }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    int PixelsPerInch() const override { return 96; }
    std::vector<std::string> Fonts() const override;

private:
    int m_width;
    int m_height;
    mutable std::mutex m_fontsMutex;
    mutable std::optional<std::vector<std::string>> m_fonts;
};

} // namespace Tarvex
