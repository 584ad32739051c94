/*
 * Translates X key symbols and modifier bits into the key codes and shift flags the form's input
 * methods take. Both functions work on their argument alone and keep no state.
 */
#include "platform/x11/KeyMap.h"

#include "platform/ui/KeyCodes.h"

#include <X11/X.h>
#include <X11/keysym.h>
#include <array>
#include <utility>

namespace Tarvex {

namespace {

// The keys that are not letters, digits or function keys.
constexpr std::array<std::pair<unsigned long, std::uint16_t>, 27> KeyTable { {
    { XK_BackSpace, vkBack },
    { XK_Tab, vkTab },
    { XK_ISO_Left_Tab, vkTab },
    { XK_Return, vkReturn },
    { XK_KP_Enter, vkReturn },
    { XK_Shift_L, vkShift },
    { XK_Shift_R, vkShift },
    { XK_Control_L, vkControl },
    { XK_Control_R, vkControl },
    { XK_Alt_L, vkMenu },
    { XK_Alt_R, vkMenu },
    { XK_Pause, vkPause },
    { XK_Escape, vkEscape },
    { XK_space, vkSpace },
    { XK_Prior, vkPrior },
    { XK_Next, vkNext },
    { XK_End, vkEnd },
    { XK_Home, vkHome },
    { XK_Left, vkLeft },
    { XK_Up, vkUp },
    { XK_Right, vkRight },
    { XK_Down, vkDown },
    { XK_Insert, vkInsert },
    { XK_Delete, vkDelete },
    { XK_Menu, vkApps },
    { XK_Super_L, vkLWin },
    { XK_Super_R, vkRWin },
} };

} // namespace

// Ranges are tried before the table, since letters, digits and function keys run in sequence on
// both sides and need just an offset: XK_c lies 2 after XK_a and gives vkA + 2. Small and capital
// letters share a code, as Shift is reported separately. A symbol found nowhere gives 0, for which
// the form gets no key-down.
std::uint16_t VirtualKeyOf(unsigned long keySym)
{
    if (keySym >= XK_a && keySym <= XK_z)
        return static_cast<std::uint16_t>(vkA + (keySym - XK_a));
    if (keySym >= XK_A && keySym <= XK_Z)
        return static_cast<std::uint16_t>(vkA + (keySym - XK_A));
    if (keySym >= XK_0 && keySym <= XK_9)
        return static_cast<std::uint16_t>(vk0 + (keySym - XK_0));
    if (keySym >= XK_F1 && keySym < XK_F1 + FunctionKeyCount)
        return static_cast<std::uint16_t>(vkF1 + (keySym - XK_F1));
    for (const auto& [symbol, key] : KeyTable) {
        if (symbol == keySym)
            return key;
    }
    return 0;
}

// X gives the state as it was just before the event, so pressing the left button does not show
// ssLeft yet, while releasing it still does.
TShiftState ShiftStateOf(unsigned int state)
{
    TShiftState shift = 0;
    if ((state & ShiftMask) != 0)
        shift |= ssShift;
    if ((state & ControlMask) != 0)
        shift |= ssCtrl;
    // Alt is on Mod1 in the usual keyboard setup.
    if ((state & Mod1Mask) != 0)
        shift |= ssAlt;
    if ((state & Button1Mask) != 0)
        shift |= ssLeft;
    if ((state & Button2Mask) != 0)
        shift |= ssMiddle;
    if ((state & Button3Mask) != 0)
        shift |= ssRight;
    return shift;
}

} // namespace Tarvex
