#include "platform/linux/Utf8Text.h"

namespace Tarvex {

namespace {

struct TSequence {
    std::size_t Length { 0 }; // 0: a byte no sequence starts with
    char32_t Bits { 0 }; // the lead byte's share of the character
    char32_t Least { 0 }; // below this the sequence is too long for its character
};

TSequence SequenceOf(unsigned char lead)
{
    // C0 and C1 could only start overlong forms, F5 and above characters
    // past U+10FFFF.
    if (lead >= 0xC2 && lead < 0xE0)
        return { 2, char32_t { lead } & 0x1F, 0x80 };
    if (lead >= 0xE0 && lead < 0xF0)
        return { 3, char32_t { lead } & 0x0F, 0x800 };
    if (lead >= 0xF0 && lead < 0xF5)
        return { 4, char32_t { lead } & 0x07, 0x10000 };
    return {};
}

} // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view bytes)
{
    std::u32string characters;
    characters.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            characters.push_back(lead);
            ++i;
            continue;
        }
        const TSequence sequence = SequenceOf(lead);
        if (sequence.Length == 0 || bytes.size() - i < sequence.Length)
            return std::nullopt;
        char32_t character = sequence.Bits;
        for (std::size_t k = 1; k < sequence.Length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            character = character << 6 | (next & 0x3F);
        }
        if (character < sequence.Least || character > 0x10FFFF || (character >= 0xD800 && character < 0xE000))
            return std::nullopt;
        characters.push_back(character);
        i += sequence.Length;
    }
    return characters;
}

} // namespace Tarvex
