#include "platform/ui/SystemPlatform.h"

#include "platform/x11/CommandLine.h"
#include "platform/x11/Display.h"
#include "platform/x11/Platform.h"

#include <cstdlib>
#include <optional>

namespace Tarvex {

TSystemStart MakeSystemPlatform(std::vector<std::string> arguments)
{
    std::optional<std::string> screenSaverWindow;
    if (const char* named = std::getenv("XSCREENSAVER_WINDOW"); named != nullptr && *named != '\0')
        screenSaverWindow = named;
    // The root's id is the same on every connection to the display.
    TWindowHandle root = 0;
    {
        const TX11Display display;
        root = display.Root();
    }
    TX11CommandLine line = ReadX11CommandLine(std::move(arguments), root, screenSaverWindow);
    auto platform = std::make_unique<TX11Platform>(line);
    return TSystemStart { std::move(platform), std::move(line.Arguments) };
}

} // namespace Tarvex
