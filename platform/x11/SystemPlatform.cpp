/*
 * Builds the X platform from the arguments and returns it with the arguments meant for the host.
 */
#include "platform/ui/SystemPlatform.h"

#include "platform/x11/Platform.h"

namespace Tarvex {

TSystemStart MakeSystemPlatform(std::vector<std::string> arguments)
{
    auto platform = std::make_unique<TX11Platform>(std::move(arguments));
    // Read first, since the return moves platform away.
    std::vector<std::string> hostArguments = platform->HostArguments();
    return TSystemStart { std::move(platform), std::move(hostArguments) };
}

} // namespace Tarvex
