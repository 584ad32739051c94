#pragma once

#include "platform/core/WindowHandle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tarvex {

// The mode letter of a first command-line argument: its second character,
// upper-cased (ASCII letters only), or empty when it is shorter than two.
std::string ModeLetterOf(std::string_view firstArgument);

// A window handle or number as the system writes it on a command line:
// an optional sign and decimal digits that fit a signed 32-bit integer.
// Anything else (empty, spaces, hex, trailing text) is no number.
std::optional<std::int32_t> ReadDecimal(std::string_view text);

// The window a configuration switch names: the number after its colon
// ("/c:1234"), else the second argument ("/c 1234"); nothing when that is
// no number.
std::optional<std::int32_t> SwitchWindow(std::string_view firstArgument, std::string_view secondArgument);

// A handle read as a signed number, widened as the system widens a 32-bit
// handle.
TWindowHandle WidenedHandle(std::int32_t number);

} // namespace Tarvex
