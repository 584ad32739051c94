#pragma once

#include <cstdint>

namespace Tarvex {

// The virtual-key codes the forms' key events carry, with the values the
// system gives them, so that every backend delivers the same numbers. A
// backend maps its keys into these and gives 0 for a key with no code.
constexpr std::uint16_t vkBack = 0x08;
constexpr std::uint16_t vkTab = 0x09;
constexpr std::uint16_t vkReturn = 0x0D;
constexpr std::uint16_t vkShift = 0x10;
constexpr std::uint16_t vkControl = 0x11;
constexpr std::uint16_t vkMenu = 0x12; // the Alt keys
constexpr std::uint16_t vkPause = 0x13;
constexpr std::uint16_t vkEscape = 0x1B;
constexpr std::uint16_t vkSpace = 0x20;
constexpr std::uint16_t vkPrior = 0x21;
constexpr std::uint16_t vkNext = 0x22;
constexpr std::uint16_t vkEnd = 0x23;
constexpr std::uint16_t vkHome = 0x24;
constexpr std::uint16_t vkLeft = 0x25;
constexpr std::uint16_t vkUp = 0x26;
constexpr std::uint16_t vkRight = 0x27;
constexpr std::uint16_t vkDown = 0x28;
constexpr std::uint16_t vkInsert = 0x2D;
constexpr std::uint16_t vkDelete = 0x2E;
// Digits and letters are their characters ('0' to '9', 'A' to 'Z').
constexpr std::uint16_t vk0 = '0';
constexpr std::uint16_t vkA = 'A';
constexpr std::uint16_t vkLWin = 0x5B;
constexpr std::uint16_t vkRWin = 0x5C;
constexpr std::uint16_t vkApps = 0x5D;
// F1 to F24 follow one another.
constexpr std::uint16_t vkF1 = 0x70;
constexpr int FunctionKeyCount = 24;

} // namespace Tarvex
