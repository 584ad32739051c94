#pragma once

#include <cstdint>

namespace Tarvex {

// Colours are 24-bit RGB written 0xRRGGBB; a surface pixel holds the same
// value in its low 24 bits (top byte zero), which is also the byte order of
// a 32-bit top-down Windows DIB.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

constexpr std::uint8_t RedOf(TColor c) { return static_cast<std::uint8_t>(c >> 16); }
constexpr std::uint8_t GreenOf(TColor c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t BlueOf(TColor c) { return static_cast<std::uint8_t>(c); }
constexpr TColor MakeColor(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return (TColor(r) << 16) | (TColor(g) << 8) | TColor(b);
}

} // namespace Tarvex
