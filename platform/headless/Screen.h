#pragma once

#include "platform/gfx/Screen.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Tarvex {

// A screen whose size, place (a desktop whose monitors stand left of or
// above the primary one starts below zero) and density (96 to start) the
// caller sets. Its fonts are fontconfig's families, listed on first
// request, or a list a test sets.
class THeadlessScreen final : public TScreen {
public:
    THeadlessScreen(int width, int height)
        : m_width(width)
        , m_height(height)
    {
    }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    TRect Bounds() const override { return TRect { m_left, m_top, m_left + m_width, m_top + m_height }; }
    void SetSize(int width, int height)
    {
        m_width = width;
        m_height = height;
    }
    void SetBounds(const TRect& bounds)
    {
        m_left = bounds.Left;
        m_top = bounds.Top;
        SetSize(bounds.Width(), bounds.Height());
    }

    std::vector<std::string> Fonts() const override;
    void SetFonts(std::vector<std::string> fonts);

    int PixelsPerInch() const override { return m_pixelsPerInch; }
    void SetPixelsPerInch(int pixelsPerInch) { m_pixelsPerInch = pixelsPerInch; }

private:
    int m_left { 0 };
    int m_top { 0 };
    int m_width;
    int m_height;
    int m_pixelsPerInch { 96 };
    mutable std::mutex m_fontsMutex;
    mutable std::optional<std::vector<std::string>> m_fonts;
};

} // namespace Tarvex
