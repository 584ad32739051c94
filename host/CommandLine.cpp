/*
 * Turns command-line text into a mode letter, signed window numbers and handles; text that cannot
 * be read gives an empty result, not an exception.
 */
#include "host/CommandLine.h"

#include "platform/core/AsciiText.h"

#include <charconv>

namespace Tarvex {

std::string ModeLetterOf(std::string_view firstArgument)
{
    if (firstArgument.size() < 2)
        return {};
    return std::string(1, AsciiUpper(firstArgument[1]));
}

std::optional<std::int32_t> ReadDecimal(std::string_view text)
{
    // from_chars takes a minus but no plus; the system's own reader takes both.
    const bool plus = text.starts_with('+');
    if (plus)
        text.remove_prefix(1);
    // A digit must follow the plus, or "+-5" would reach from_chars as "-5" and be read.
    if (text.empty() || (plus && (text.front() < '0' || text.front() > '9')))
        return std::nullopt;
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    if (error != std::errc {} || stop != end)
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> SwitchWindow(std::string_view firstArgument, std::string_view secondArgument)
{
    // With "/c:" the text after the colon is empty, so the result is no number and the second
    // argument is not tried.
    if (firstArgument.size() > 2 && firstArgument[2] == ':')
        return ReadDecimal(firstArgument.substr(3));
    return ReadDecimal(secondArgument);
}

TWindowHandle WidenedHandle(std::int32_t number)
{
    // The step through intptr_t extends the sign, so -2 keeps its upper bits set in a 64-bit
    // handle.
    return static_cast<TWindowHandle>(static_cast<std::intptr_t>(number));
}

} // namespace Tarvex
