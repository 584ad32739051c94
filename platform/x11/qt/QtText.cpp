#include "platform/x11/qt/QtText.h"

#include "platform/linux/CodePage.h"

#include <QStringView>

namespace Tarvex {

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

char ByteOf(char32_t character) { return ByteOfCharacter(character); }

std::string FromQString(const QString& text)
{
    std::string bytes;
    for (const char32_t character : text.toStdU32String())
        bytes.push_back(ByteOf(character));
    return bytes;
}

} // namespace Tarvex
