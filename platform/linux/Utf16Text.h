#pragma once

#include <string>
#include <string_view>

namespace Tarvex {

// UTF-16 little-endian text, as the registry editor's Unicode export and the
// string values in it hold it. A surrogate without its partner becomes
// U+FFFD; a last odd byte is half a character and is not decoded.
std::u32string DecodeUtf16Le(std::string_view bytes);

// Characters as bytes of the program's code page (platform/linux/CodePage.cpp):
// U+0000 as the zero byte, a character the code page lacks as '?'.
std::string CodePageBytesOf(std::u32string_view characters);

} // namespace Tarvex
