/*
 * Pairs a newly made win32 backend with the caller's argument strings, moved rather than copied.
 */
#include "platform/ui/SystemPlatform.h"

#include "platform/win32/Platform.h"

#include <utility>

namespace Tarvex {

TSystemStart MakeSystemPlatform(std::vector<std::string> arguments)
{
    return TSystemStart { std::make_unique<TWin32Platform>(), std::move(arguments) };
}

} // namespace Tarvex
