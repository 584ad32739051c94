#include "platform/win32/peers/PeerKeys.h"

#include "platform/ui/KeyCodes.h"
#include "platform/win32/WinApi.h"

namespace Tarvex {

static_assert(vkTab == VK_TAB && vkReturn == VK_RETURN && vkEscape == VK_ESCAPE && vkSpace == VK_SPACE,
    "the forms' key codes are the system's");

TShiftState CurrentShiftState()
{
    TShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    return shift;
}

} // namespace Tarvex
