#include "platform/x11/qt/QtText.h"

#include "platform/linux/FreeTypeGlyphRenderer.h"

#include <QStringView>

#include <unordered_map>

namespace Tarvex {

namespace {

const std::unordered_map<char32_t, char>& BytesByCharacter()
{
    static const std::unordered_map<char32_t, char> table = [] {
        std::unordered_map<char32_t, char> bytes;
        for (int byte = 1; byte < 256; ++byte)
            bytes.emplace(CodePointOfByte(static_cast<unsigned char>(byte)), static_cast<char>(byte));
        // Control characters travel as themselves (Tab, Enter, Escape).
        for (int byte = 1; byte < 32; ++byte)
            bytes[static_cast<char32_t>(byte)] = static_cast<char>(byte);
        bytes[0x7F] = 0x7F;
        return bytes;
    }();
    return table;
}

} // namespace

QString ToQString(std::string_view bytes)
{
    std::u32string characters;
    characters.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        // Line breaks and the like are text here, not the glyphs drawn for them.
        if (code == 0)
            continue;
        characters.push_back(code < 0x20 || code == 0x7F ? char32_t { code } : CodePointOfByte(code));
    }
    return QString::fromStdU32String(characters);
}

char ByteOf(char32_t character)
{
    const auto& bytes = BytesByCharacter();
    const auto found = bytes.find(character);
    return found != bytes.end() ? found->second : '?';
}

std::string FromQString(const QString& text)
{
    std::string bytes;
    for (const char32_t character : text.toStdU32String())
        bytes.push_back(ByteOf(character));
    return bytes;
}

} // namespace Tarvex
