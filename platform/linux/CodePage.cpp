// The Linux backends' code page: Windows code page 1252, with symbols of
// our own in the places that code page leaves undefined. docs/codepage.md
// lists the choices.

#include "platform/linux/CodePage.h"

#include <array>
#include <unordered_map>

namespace Tarvex {

namespace {

// Bytes 0x01 to 0x1F: the symbols of the original IBM PC character set
// (code page 437) in those places.
constexpr std::array<char32_t, 32> kLowSymbols = {
    0x0000, // 0x00 shows nothing
    0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, // ☺☻♥♦♣♠•◘
    0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, // ○◙♂♀♪♫☼►
    0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, // ◄↕‼¶§▬↨↑
    0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, //          ↓→←∟↔▲▼
};

// Bytes 0x80 to 0x9F of code page 1252; the five it leaves undefined show
// shades and box-drawing pieces.
constexpr std::array<char32_t, 32> kHighSymbols = {
    0x20AC, // 0x80 €
    0x2591, // 0x81 ░ (undefined in 1252)
    0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // ‚ƒ„…†‡
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, //         ˆ‰Š‹Œ
    0x2592, // 0x8D ▒ (undefined in 1252)
    0x017D, // 0x8E Ž
    0x2593, // 0x8F ▓ (undefined in 1252)
    0x2502, // 0x90 │ (undefined in 1252)
    0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // ‘’“”•–—
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, //                 ˜™š›œ
    0x2524, // 0x9D ┤ (undefined in 1252)
    0x017E, 0x0178, // 0x9E ž, 0x9F Ÿ
};

} // namespace

char32_t CodePointOfByte(unsigned char byte)
{
    if (byte < 0x20)
        return kLowSymbols[byte];
    if (byte == 0x7F)
        return 0x2302; // ⌂, as on the PC; DEL has no picture of its own
    if (byte >= 0x80 && byte < 0xA0)
        return kHighSymbols[byte - 0x80];
    // ASCII and 0xA0 to 0xFF: the same as Latin-1.
    return byte;
}

char ByteOfCharacter(char32_t character)
{
    static const std::unordered_map<char32_t, char> bytes = [] {
        std::unordered_map<char32_t, char> table;
        // Where a PC symbol below 0x20 is a character of the code page too
        // (• ¶ §), the code page's byte wins (95 B6 A7), as on Windows.
        for (int byte = 0x20; byte < 256; ++byte)
            table.emplace(CodePointOfByte(static_cast<unsigned char>(byte)), static_cast<char>(byte));
        for (int byte = 1; byte < 0x20; ++byte)
            table.emplace(CodePointOfByte(static_cast<unsigned char>(byte)), static_cast<char>(byte));
        // Control characters travel as themselves (Tab, Enter, Escape).
        for (int byte = 1; byte < 32; ++byte)
            table[static_cast<char32_t>(byte)] = static_cast<char>(byte);
        table[0x7F] = 0x7F;
        return table;
    }();
    const auto found = bytes.find(character);
    return found != bytes.end() ? found->second : '?';
}

} // namespace Tarvex
