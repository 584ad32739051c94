#include "platform/win32/SystemDensity.h"

#include "platform/win32/WinHandle.h"

namespace Tarvex {

int SystemPixelsPerInch()
{
    // Windows 10 1607 on; user32 is loaded already, so nothing is loaded here.
    using TGetDpiForSystem = UINT(WINAPI*)();
    if (HMODULE user32 = GetModuleHandleA("user32.dll")) {
        const auto getDpiForSystem =
            reinterpret_cast<TGetDpiForSystem>(reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForSystem")));
        if (getDpiForSystem) {
            if (const UINT dpi = getDpiForSystem(); dpi > 0)
                return static_cast<int>(dpi);
        }
    }
    const TWindowDc screen = GetWindowDc(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen.get().Dc, LOGPIXELSY) : 0;
    return dpi > 0 ? dpi : 96;
}

} // namespace Tarvex
