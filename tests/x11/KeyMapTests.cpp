/*
 * Checks that keys and modifiers from X, and keys from Qt, become the virtual key codes and shift
 * states the forms work with. The first table fixes codes for X key symbols, the second holds X
 * and Qt to one shared code per key, and the last test covers the X state mask.
 */
#include "platform/ui/KeyCodes.h"
#include "platform/x11/KeyMap.h"
#include "platform/x11/qt/peers/PeerKeys.h"

// Before the X headers, whose macros (None, Bool) would clash with them.
#include <Qt>
#include <gtest/gtest.h>

#include <X11/X.h>
#include <X11/keysym.h>

namespace Tarvex {
namespace {

// Letters give the code of their capital whichever case X reports, both Enter keys give one code,
// and the symbol X sends for Shift+Tab still counts as Tab. A key without a code gives 0, as é
// does, being outside A to Z.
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

// The rain window hears keys from X, the dialog from Qt: a key that has a
// code in one has the same code in the other.
TEST(X11KeyMap, XAndQtGiveEachKeyTheSameCode)
{
    // Shift, Control and Alt have one code whichever side is pressed, while the two Super keys
    // keep separate ones. Function keys run on from 0x70, so F24 is 0x70 + 23 = 0x87.
    const struct {
        unsigned long Symbol;
        int QtKey;
        std::uint16_t Key;
    } cases[] = {
        { XK_BackSpace, Qt::Key_Backspace, vkBack },
        { XK_Tab, Qt::Key_Tab, vkTab },
        { XK_ISO_Left_Tab, Qt::Key_Backtab, vkTab },
        { XK_Return, Qt::Key_Return, vkReturn },
        { XK_KP_Enter, Qt::Key_Enter, vkReturn },
        { XK_Shift_L, Qt::Key_Shift, vkShift },
        { XK_Control_R, Qt::Key_Control, vkControl },
        { XK_Alt_L, Qt::Key_Alt, vkMenu },
        { XK_Pause, Qt::Key_Pause, vkPause },
        { XK_Escape, Qt::Key_Escape, vkEscape },
        { XK_space, Qt::Key_Space, vkSpace },
        { XK_Prior, Qt::Key_PageUp, vkPrior },
        { XK_Next, Qt::Key_PageDown, vkNext },
        { XK_End, Qt::Key_End, vkEnd },
        { XK_Home, Qt::Key_Home, vkHome },
        { XK_Left, Qt::Key_Left, vkLeft },
        { XK_Up, Qt::Key_Up, vkUp },
        { XK_Right, Qt::Key_Right, vkRight },
        { XK_Down, Qt::Key_Down, vkDown },
        { XK_Insert, Qt::Key_Insert, vkInsert },
        { XK_Delete, Qt::Key_Delete, vkDelete },
        { XK_Super_L, Qt::Key_Super_L, vkLWin },
        { XK_Super_R, Qt::Key_Super_R, vkRWin },
        { XK_Menu, Qt::Key_Menu, vkApps },
        { XK_a, Qt::Key_A, 'A' },
        { XK_z, Qt::Key_Z, 'Z' },
        { XK_0, Qt::Key_0, '0' },
        { XK_9, Qt::Key_9, '9' },
        { XK_F1, Qt::Key_F1, 0x70 },
        { XK_F12, Qt::Key_F12, 0x7B },
        { XK_F24, Qt::Key_F24, 0x87 },
        { XK_eacute, Qt::Key_Eacute, 0 },
        { XK_Caps_Lock, Qt::Key_CapsLock, 0 },
    };
    for (const auto& c : cases) {
        // The type of the argument tells the two mappings apart, unsigned long for an X symbol and
        // int for a Qt key, so the table's field types matter.
        EXPECT_EQ(VirtualKeyOf(c.Symbol), c.Key) << "key symbol 0x" << std::hex << c.Symbol;
        EXPECT_EQ(VirtualKeyOf(c.QtKey), c.Key) << "Qt key 0x" << std::hex << c.QtKey;
    }
}

// X reports modifiers, locks and held buttons in one mask. Mod1 is taken as Alt, and the lock bits
// must drop out, or a shortcut would fail to match while Num Lock is on.
TEST(X11KeyMap, ModifiersAndButtonsMakeTheShiftState)
{
    EXPECT_EQ(ShiftStateOf(0), 0);
    EXPECT_EQ(ShiftStateOf(ShiftMask | ControlMask | Mod1Mask), ssShift | ssCtrl | ssAlt);
    EXPECT_EQ(ShiftStateOf(Button1Mask | Button2Mask | Button3Mask), ssLeft | ssMiddle | ssRight);
    EXPECT_EQ(ShiftStateOf(LockMask | Mod2Mask), 0) << "caps and num lock are no shift";
}

} // namespace
} // namespace Tarvex
