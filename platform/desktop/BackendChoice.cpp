/*
 * Sorts the command line in one pass: options that force a backend are taken out, the others are
 * kept in their order. Clashes between a forced Wayland and the build or an X mode are judged
 * after the loop, so option order does not matter to them.
 */
#include "platform/desktop/BackendChoice.h"

#include "platform/ui/SystemPlatform.h"

#include <optional>
#include <string_view>

namespace Tarvex {

namespace {

// An option's name without its one or two dashes and any "=value".
std::optional<std::string_view> OptionName(std::string_view argument)
{
    if (!argument.starts_with('-'))
        return std::nullopt;
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    // Without an "=", find gives npos and substr keeps the whole rest: "--root=5" and "-root" both
    // give "root".
    return argument.substr(0, argument.find('='));
}

} // namespace

TBackendChoice ChooseDesktopBackend(std::vector<std::string> arguments, bool waylandDisplay, bool waylandBuilt)
{
    std::optional<TDesktopBackend> forced;
    std::optional<std::string> xMode;
    TBackendChoice choice;
    for (std::string& argument : arguments) {
        const std::optional<std::string_view> name = OptionName(argument);
        const bool x11 = name == "x11";
        if (x11 || name == "wayland") {
            const TDesktopBackend backend = x11 ? TDesktopBackend::X11 : TDesktopBackend::Wayland;
            // Repeating the same option is accepted.
            if (forced && *forced != backend)
                throw ECommandLine("tarvex: --x11 and --wayland cannot go together");
            if (argument.find('=') != std::string::npos)
                throw ECommandLine("tarvex: " + argument.substr(0, argument.find('=')) + " takes no value");
            forced = backend;
            continue;
        }
        // Noted but still passed on. name points into argument's characters, so it has to be read
        // before the move below.
        if (name == "root" || name == "window-id")
            xMode = "--" + std::string(*name);
        choice.Arguments.push_back(std::move(argument));
    }
    if (forced == TDesktopBackend::Wayland && !waylandBuilt)
        throw ECommandLine("tarvex: this tarvex was built without its Wayland backend");
    if (forced == TDesktopBackend::Wayland && xMode)
        throw ECommandLine("tarvex: " + *xMode + " names an X window and cannot go with --wayland");
    // With neither branch taken, Backend keeps its X11 default.
    if (forced)
        choice.Backend = *forced;
    else if (!xMode && waylandDisplay && waylandBuilt)
        choice.Backend = TDesktopBackend::Wayland;
    return choice;
}

} // namespace Tarvex
