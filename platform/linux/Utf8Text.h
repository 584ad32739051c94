#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tarvex {

// The characters of bytes that are UTF-8 throughout: every sequence whole
// and in its shortest form, no surrogate, nothing above U+10FFFF. Bytes that
// break any of these are not UTF-8 text, and give nothing.
std::optional<std::u32string> DecodeUtf8(std::string_view bytes);

} // namespace Tarvex
