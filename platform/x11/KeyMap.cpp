#include "platform/x11/KeyMap.h"

#include <X11/X.h>
#include <X11/keysym.h>
#include <array>
#include <utility>

namespace Tarvex {

namespace {

constexpr std::array<std::pair<unsigned long, std::uint16_t>, 27> KeyTable { {
    { XK_BackSpace, 0x08 },
    { XK_Tab, 0x09 },
    { XK_ISO_Left_Tab, 0x09 },
    { XK_Return, 0x0D },
    { XK_KP_Enter, 0x0D },
    { XK_Shift_L, 0x10 },
    { XK_Shift_R, 0x10 },
    { XK_Control_L, 0x11 },
    { XK_Control_R, 0x11 },
    { XK_Alt_L, 0x12 },
    { XK_Alt_R, 0x12 },
    { XK_Pause, 0x13 },
    { XK_Escape, 0x1B },
    { XK_space, 0x20 },
    { XK_Prior, 0x21 },
    { XK_Next, 0x22 },
    { XK_End, 0x23 },
    { XK_Home, 0x24 },
    { XK_Left, 0x25 },
    { XK_Up, 0x26 },
    { XK_Right, 0x27 },
    { XK_Down, 0x28 },
    { XK_Insert, 0x2D },
    { XK_Delete, 0x2E },
    { XK_Menu, 0x5D },
    { XK_Super_L, 0x5B },
    { XK_Super_R, 0x5C },
} };

} // namespace

std::uint16_t VirtualKeyOf(unsigned long keySym)
{
    if (keySym >= XK_a && keySym <= XK_z)
        return static_cast<std::uint16_t>('A' + (keySym - XK_a));
    if (keySym >= XK_A && keySym <= XK_Z)
        return static_cast<std::uint16_t>('A' + (keySym - XK_A));
    if (keySym >= XK_0 && keySym <= XK_9)
        return static_cast<std::uint16_t>('0' + (keySym - XK_0));
    if (keySym >= XK_F1 && keySym <= XK_F12)
        return static_cast<std::uint16_t>(0x70 + (keySym - XK_F1));
    for (const auto& [symbol, key] : KeyTable) {
        if (symbol == keySym)
            return key;
    }
    return 0;
}

TShiftState ShiftStateOf(unsigned int state)
{
    TShiftState shift = 0;
    if ((state & ShiftMask) != 0)
        shift |= ssShift;
    if ((state & ControlMask) != 0)
        shift |= ssCtrl;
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
