#include "platform/x11/CommandLine.h"

#include "platform/core/AsciiText.h"

#include <charconv>
#include <cstdint>

namespace Tarvex {

namespace {

// A window id written "0x..." (or "0X..."), in decimal for the host; any
// other text stays as it is, for the host to refuse or read.
std::string DecimalWindowId(const std::string& text)
{
    if (!StartsWithIgnoreCase(text, "0x") || text.size() == 2)
        return text;
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + 2, end, value, 16);
    if (error != std::errc {} || stop != end || value > 0x7FFFFFFFu)
        return text;
    return std::to_string(value);
}

// "--root" and "-root"; "--window-id" and "-window-id".
bool IsOption(const std::string& argument, const char* name)
{
    const std::string_view bare = argument.starts_with("--") ? std::string_view(argument).substr(2)
        : argument.starts_with("-")                          ? std::string_view(argument).substr(1)
                                                             : std::string_view {};
    return bare == name;
}

} // namespace

TX11CommandLine ReadX11CommandLine(
    std::vector<std::string> arguments, TWindowHandle root, const std::optional<std::string>& screenSaverWindow)
{
    TX11CommandLine line;
    if (!arguments.empty() && IsOption(arguments[0], "root")) {
        line.FollowParentSize = true;
        line.Arguments = { "/p",
            screenSaverWindow ? DecimalWindowId(*screenSaverWindow)
                              : std::to_string(static_cast<std::uint64_t>(root)) };
        return line;
    }
    if (!arguments.empty() && IsOption(arguments[0], "window-id")) {
        line.FollowParentSize = true;
        line.Arguments = { "/p", arguments.size() > 1 ? DecimalWindowId(arguments[1]) : std::string {} };
        return line;
    }
    const char mode = arguments.empty() || arguments[0].size() < 2 ? '\0' : AsciiUpper(arguments[0][1]);
    if (mode == 'P' && arguments.size() > 1)
        arguments[1] = DecimalWindowId(arguments[1]);
    line.Dialog = mode != 'S' && mode != 'P' && mode != 'A';
    line.Arguments = std::move(arguments);
    return line;
}

} // namespace Tarvex
