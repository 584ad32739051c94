#include "platform/x11/CommandLine.h"

#include "platform/core/AsciiText.h"
#include "platform/ui/SystemPlatform.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace Tarvex {

namespace {

std::optional<std::uint32_t> ReadWindowId(std::string_view text)
{
    int base = 10;
    if (StartsWithIgnoreCase(text, "0x")) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || error != std::errc {} || stop != end || value > 0x7FFFFFFFu)
        return std::nullopt;
    return value;
}

// A window id written "0x..." (or "0X..."), in decimal for the host; any
// other text stays as it is, for the host to refuse or read.
std::string DecimalWindowId(const std::string& text)
{
    if (!StartsWithIgnoreCase(text, "0x"))
        return text;
    const std::optional<std::uint32_t> value = ReadWindowId(text);
    return value ? std::to_string(*value) : text;
}

// An option's name without its dashes: "--root", "-window-id=5". Windows'
// switches ("-s", "-c:1234") and numbers ("-5") are no options; nor is a
// first argument such as "-save" whose mode letter is one of the host's
// (no option of ours begins with s, p, a or c; the settings' are read before).
std::optional<std::string_view> OptionName(std::string_view argument, bool first)
{
    if (argument.starts_with("--"))
        return argument.substr(2);
    if (!argument.starts_with("-") || argument.size() < 3)
        return std::nullopt;
    const char letter = AsciiLower(argument[1]);
    if (letter < 'a' || letter > 'z' || argument[2] == ':')
        return std::nullopt;
    if (first && std::string_view("spac").find(letter) != std::string_view::npos)
        return std::nullopt;
    return argument.substr(1);
}

[[noreturn]] void Refuse(const std::string& message) { throw ECommandLine("tarvex: " + message); }

} // namespace

std::vector<std::string> TX11CommandLine::WithRoot(TWindowHandle root) const
{
    if (!OnRootWindow)
        return Arguments;
    return { "/p", std::to_string(static_cast<std::uint64_t>(root)) };
}

TX11CommandLine ReadX11CommandLine(
    std::vector<std::string> arguments, const std::optional<std::string>& screenSaverWindow)
{
    TX11CommandLine line;
    std::vector<std::string> switches;
    bool root = false;
    std::optional<std::uint32_t> windowId;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::optional<std::string_view> option = OptionName(arguments[i], i == 0);
        if (!option) {
            switches.push_back(arguments[i]);
            continue;
        }
        std::string_view name = *option;
        std::optional<std::string> value;
        if (const auto equals = name.find('='); equals != std::string_view::npos) {
            value = std::string(name.substr(equals + 1));
            name = name.substr(0, equals);
        }
        if (name == "root" && !value) {
            root = true;
        } else if (name == "root") {
            Refuse("--root takes no value");
        } else if (name == "window-id") {
            if (!value && i + 1 < arguments.size())
                value = arguments[++i];
            if (!value)
                Refuse("--window-id needs a value: a window id, decimal or 0x hexadecimal");
            windowId = ReadWindowId(*value);
            if (!windowId)
                Refuse("--window-id takes a window id, decimal or 0x hexadecimal, not '" + *value + "'");
        } else {
            Refuse("unknown option '" + arguments[i] + "' (tarvex --help lists the options)");
        }
    }

    if (root || windowId) {
        if (!switches.empty())
            Refuse("'" + switches.front() + "' cannot go with " + (root ? "--root" : "--window-id"));
        line.FollowParentSize = true;
        // xscreensaver-settings previews "--root" lines with "--window-id"
        // added: the window given wins.
        if (windowId)
            line.Arguments = { "/p", std::to_string(*windowId) };
        else if (screenSaverWindow)
            line.Arguments = { "/p", DecimalWindowId(*screenSaverWindow) };
        else
            line.OnRootWindow = true;
        return line;
    }
    const char mode = switches.empty() || switches[0].size() < 2 ? '\0' : AsciiUpper(switches[0][1]);
    if (mode == 'P' && switches.size() > 1)
        switches[1] = DecimalWindowId(switches[1]);
    line.Dialog = mode != 'S' && mode != 'P' && mode != 'A';
    line.Arguments = std::move(switches);
    return line;
}

} // namespace Tarvex
