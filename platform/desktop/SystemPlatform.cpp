#include "platform/ui/SystemPlatform.h"

#include "platform/x11/Platform.h"

#include <cstdlib>
#include <optional>

namespace Tarvex {

namespace {

std::optional<std::string> ScreenSaverWindow()
{
    const char* named = std::getenv("XSCREENSAVER_WINDOW");
    if (named == nullptr || *named == '\0')
        return std::nullopt;
    return std::string(named);
}

} // namespace

// The command line is read before the display is opened, so that one the
// program refuses opens nothing.
TSystemStart MakeSystemPlatform(std::vector<std::string> arguments)
{
    TX11CommandLine commandLine = ReadX11CommandLine(std::move(arguments), ScreenSaverWindow());
    auto platform = std::make_unique<TX11Platform>(std::move(commandLine));
    std::vector<std::string> hostArguments = platform->HostArguments();
    return TSystemStart { std::move(platform), std::move(hostArguments) };
}

} // namespace Tarvex
