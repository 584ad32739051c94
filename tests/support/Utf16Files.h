#pragma once

#include <string>
#include <string_view>

namespace Tarvex::Testing {

// A file as the registry editor's Unicode export is written: the byte-order
// mark FF FE, then the text in UTF-16LE.
inline std::string Utf16LeFile(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

} // namespace Tarvex::Testing
