/*
 * Gathers the shift, control and alt keys into one set of flags, and checks the forms' key codes
 * against the system's when compiled.
 */
#include "platform/win32/peers/PeerKeys.h"

#include "platform/ui/KeyCodes.h"
#include "platform/win32/WinApi.h"

namespace Tarvex {

// The last clause ties the function keys' count to the system's run: F1 is 112 and F24 is 135, so
// the count must be 24.
static_assert(vkBack == VK_BACK && vkTab == VK_TAB && vkReturn == VK_RETURN && vkShift == VK_SHIFT
        && vkControl == VK_CONTROL && vkMenu == VK_MENU && vkPause == VK_PAUSE && vkEscape == VK_ESCAPE
        && vkSpace == VK_SPACE && vkPrior == VK_PRIOR && vkNext == VK_NEXT && vkEnd == VK_END && vkHome == VK_HOME
        && vkLeft == VK_LEFT && vkUp == VK_UP && vkRight == VK_RIGHT && vkDown == VK_DOWN && vkInsert == VK_INSERT
        && vkDelete == VK_DELETE && vkLWin == VK_LWIN && vkRWin == VK_RWIN && vkApps == VK_APPS && vkF1 == VK_F1
        && vkF1 + FunctionKeyCount - 1 == VK_F24,
    "the forms' key codes are the system's");

TShiftState CurrentShiftState()
{
    TShiftState shift = 0;
    // A key that is down sets the top bit, which makes the value negative.
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    return shift;
}

} // namespace Tarvex
