#include "platform/ui/KeyCodes.h"
#include "platform/x11/KeyMap.h"

// Before the X headers, whose macros (None, Bool) would clash with it.
#include <gtest/gtest.h>

#include <X11/X.h>
#include <X11/keysym.h>

namespace Tarvex {
namespace {

TEST(X11KeyMap, KeysTheFormsActOnHaveTheirCodes)
{
    const struct {
        unsigned long Symbol;
        std::uint16_t Key;
    } cases[] = {
        { XK_Escape, vkEscape },
        { XK_Return, vkReturn },
        { XK_KP_Enter, vkReturn },
        { XK_Tab, vkTab },
        { XK_ISO_Left_Tab, vkTab },
        { XK_space, vkSpace },
        { XK_a, 'A' },
        { XK_Z, 'Z' },
        { XK_7, '7' },
        { XK_F1, 0x70 },
        { XK_F12, 0x7B },
        { XK_Left, 0x25 },
        { XK_Delete, 0x2E },
        { XK_eacute, 0 },
        { NoSymbol, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyOf(c.Symbol), c.Key) << "key symbol 0x" << std::hex << c.Symbol;
}

TEST(X11KeyMap, ModifiersAndButtonsMakeTheShiftState)
{
    EXPECT_EQ(ShiftStateOf(0), 0);
    EXPECT_EQ(ShiftStateOf(ShiftMask | ControlMask | Mod1Mask), ssShift | ssCtrl | ssAlt);
    EXPECT_EQ(ShiftStateOf(Button1Mask | Button2Mask | Button3Mask), ssLeft | ssMiddle | ssRight);
    EXPECT_EQ(ShiftStateOf(LockMask | Mod2Mask), 0) << "caps and num lock are no shift";
}

} // namespace
} // namespace Tarvex
