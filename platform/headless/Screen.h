#pragma once

#include "platform/gfx/Screen.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Tarvex {

// A screen whose size the caller sets. Its fonts are fontconfig's families,
// listed on first request, or a list a test sets.
class THeadlessScreen final : public TScreen {
public:
    THeadlessScreen(int width, int height)
        : m_width(width)
        , m_height(height)
    {
    }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    void SetSize(int width, int height)
    {
        m_width = width;
        m_height = height;
    }

    std::vector<std::string> Fonts() const override;
    void SetFonts(std::vector<std::string> fonts);

private:
    int m_width;
    int m_height;
    mutable std::mutex m_fontsMutex;
    mutable std::optional<std::vector<std::string>> m_fonts;
};

} // namespace Tarvex
