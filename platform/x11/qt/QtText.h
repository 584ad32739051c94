#pragma once

// The model's text is bytes of the one code page the Linux backends read
// (see platform/linux/CodePage.cpp); Qt's is Unicode.

#include <QString>

#include <string>
#include <string_view>

namespace Tarvex {

QString ToQString(std::string_view bytes);
// A character the code page lacks becomes '?'.
std::string FromQString(const QString& text);
// The byte of one character, or '?'.
char ByteOf(char32_t character);

} // namespace Tarvex
