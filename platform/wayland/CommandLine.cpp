/*
 * Takes the switches as the X reader understands them and then refuses, by throwing ECommandLine,
 * the results that would draw in another program's window.
 */
#include "platform/wayland/CommandLine.h"

#include "platform/core/AsciiText.h"
#include "platform/ui/SystemPlatform.h"

#include <optional>

namespace Tarvex {

TX11CommandLine ReadWaylandCommandLine(std::vector<std::string> arguments)
{
    TX11CommandLine line = ReadX11CommandLine(std::move(arguments), std::nullopt);
    if (line.FollowParentSize || line.OnRootWindow)
        throw ECommandLine("tarvex: --root and --window-id need an X display; Wayland has no window of another "
                           "program to draw in");
    // The letter after the first character decides, in either case, so "/p" and "-P" both match.
    const bool preview =
        !line.Arguments.empty() && line.Arguments[0].size() >= 2 && AsciiUpper(line.Arguments[0][1]) == 'P';
    if (preview)
        throw ECommandLine("tarvex: no preview (/p) on Wayland, which shows no other program's window to draw in");
    return line;
}

} // namespace Tarvex
