#pragma once

#include "platform/gfx/Color.h"

#include <string>

namespace Tarvex {

enum class TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A set of TFontStyle flags.
class TFontStyles {
public:
    constexpr TFontStyles() = default;
    constexpr TFontStyles(TFontStyle style)
        : m_bits(static_cast<unsigned>(style))
    {
    }
    constexpr bool Contains(TFontStyle style) const { return (m_bits & static_cast<unsigned>(style)) != 0; }
    constexpr bool Empty() const { return m_bits == 0; }
    constexpr unsigned Bits() const { return m_bits; }
    friend constexpr bool operator==(TFontStyles, TFontStyles) = default;
    friend constexpr TFontStyles operator|(TFontStyles a, TFontStyles b)
    {
        TFontStyles both;
        both.m_bits = a.m_bits | b.m_bits;
        return both;
    }

private:
    unsigned m_bits { 0 };
};

// The font of a canvas: face name, style, size in points (96 dots per inch)
// and ink colour. Plain properties; the glyph renderer reads them when text
// is drawn.
struct TFont {
    std::string Name { "MS Sans Serif" };
    TFontStyles Style {};
    int Size { 8 };
    TColor Color { clBlack };

    // The size in pixels of the em square: points at 96 dots per inch.
    int PixelHeight() const { return (Size * 96 + 36) / 72; }
};

} // namespace Tarvex
