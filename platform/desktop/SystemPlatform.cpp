/*
 * Turns the command line and environment into a running platform. ChooseDesktopBackend picks the
 * backend and strips the options that chose it; that backend's reader parses the rest, and the
 * platform is built from the result. The caller gets the platform together with the arguments it
 * leaves for the host.
 */
#include "platform/ui/SystemPlatform.h"

#include "platform/desktop/BackendChoice.h"
#include "platform/x11/Platform.h"
#ifdef TARVEX_WAYLAND_BACKEND
#include "platform/wayland/CommandLine.h"
#include "platform/wayland/Platform.h"
#endif

#include <cstdlib>
#include <optional>

namespace Tarvex {

namespace {

std::optional<std::string> Variable(const char* name)
{
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so an empty WAYLAND_DISPLAY does not select
    // Wayland.
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

#ifdef TARVEX_WAYLAND_BACKEND
constexpr bool WaylandBuilt = true;
#else
constexpr bool WaylandBuilt = false;
#endif

} // namespace

// The command line is read before the display is opened, so that one the
// program refuses opens nothing.
TSystemStart MakeSystemPlatform(std::vector<std::string> arguments)
{
    TBackendChoice choice =
        ChooseDesktopBackend(std::move(arguments), Variable("WAYLAND_DISPLAY").has_value(), WaylandBuilt);
#ifdef TARVEX_WAYLAND_BACKEND
    if (choice.Backend == TDesktopBackend::Wayland) {
        TX11CommandLine commandLine = ReadWaylandCommandLine(std::move(choice.Arguments));
        auto platform = std::make_unique<TWaylandPlatform>(std::move(commandLine));
        // Taken before the return, which moves platform away.
        std::vector<std::string> hostArguments = platform->HostArguments();
        return TSystemStart { std::move(platform), std::move(hostArguments) };
    }
#endif
    // A build without Wayland always comes here, since ChooseDesktopBackend then either gives X11
    // or throws.
    TX11CommandLine commandLine = ReadX11CommandLine(std::move(choice.Arguments), Variable("XSCREENSAVER_WINDOW"));
    auto platform = std::make_unique<TX11Platform>(std::move(commandLine));
    std::vector<std::string> hostArguments = platform->HostArguments();
    return TSystemStart { std::move(platform), std::move(hostArguments) };
}

} // namespace Tarvex
