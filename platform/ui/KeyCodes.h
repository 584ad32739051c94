#pragma once

#include <cstdint>

namespace Tarvex {

// The virtual-key codes that forms and handlers act on, with the values the
// system gives them, so that every backend delivers the same numbers.
constexpr std::uint16_t vkTab = 9;
constexpr std::uint16_t vkReturn = 13;
constexpr std::uint16_t vkEscape = 27;
constexpr std::uint16_t vkSpace = 32;

} // namespace Tarvex
