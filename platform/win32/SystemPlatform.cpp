#include "platform/ui/SystemPlatform.h"

#include "platform/win32/Platform.h"

namespace Tarvex {

std::unique_ptr<TPlatform> MakeSystemPlatform() { return std::make_unique<TWin32Platform>(); }

} // namespace Tarvex
