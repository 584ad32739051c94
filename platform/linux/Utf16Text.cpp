/*
 * Turns UTF-16LE bytes into characters and characters into code-page bytes, so that the two calls
 * chained convert Unicode registry text.
 */
#include "platform/linux/Utf16Text.h"

#include "platform/linux/CodePage.h"

namespace Tarvex {

std::u32string DecodeUtf16Le(std::string_view bytes)
{
    std::u32string characters;
    characters.reserve(bytes.size() / 2);
    auto unitAt = [&](std::size_t i) {
        return static_cast<char32_t>(
            static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            const char32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // Bytes 3D D8 00 DE, for example, are the units D83D and DE00, giving 0x10000 +
                // 0xF400 + 0x200 = 0x1F600.
                characters.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // Only this unit is replaced; the one after a lone surrogate is decoded on its own in the
        // next round.
        characters.push_back(unit >= 0xD800 && unit < 0xE000 ? char32_t { 0xFFFD } : unit);
    }
    return characters;
}

std::string CodePageBytesOf(std::u32string_view characters)
{
    std::string bytes;
    bytes.reserve(characters.size());
    // Zero bypasses ByteOfCharacter so that string terminators stay zero bytes.
    for (const char32_t character : characters)
        bytes.push_back(character == 0 ? '\0' : ByteOfCharacter(character));
    return bytes;
}

} // namespace Tarvex
