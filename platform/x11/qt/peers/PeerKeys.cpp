#include "platform/x11/qt/peers/PeerKeys.h"

#include "platform/ui/KeyCodes.h"

#include <Qt>

namespace Tarvex {

namespace {

struct TKeyCode {
    int QtKey;
    std::uint16_t VirtualKey;
};

// The keys that are not letters, digits or function keys.
constexpr TKeyCode KeyCodes[] = {
    { Qt::Key_Backspace, vkBack },
    { Qt::Key_Tab, vkTab },
    { Qt::Key_Backtab, vkTab },
    { Qt::Key_Return, vkReturn },
    { Qt::Key_Enter, vkReturn },
    { Qt::Key_Shift, vkShift },
    { Qt::Key_Control, vkControl },
    { Qt::Key_Alt, vkMenu },
    { Qt::Key_Pause, vkPause },
    { Qt::Key_Escape, vkEscape },
    { Qt::Key_Space, vkSpace },
    { Qt::Key_PageUp, vkPrior },
    { Qt::Key_PageDown, vkNext },
    { Qt::Key_End, vkEnd },
    { Qt::Key_Home, vkHome },
    { Qt::Key_Left, vkLeft },
    { Qt::Key_Up, vkUp },
    { Qt::Key_Right, vkRight },
    { Qt::Key_Down, vkDown },
    { Qt::Key_Insert, vkInsert },
    { Qt::Key_Delete, vkDelete },
    { Qt::Key_Menu, vkApps },
    { Qt::Key_Super_L, vkLWin },
    { Qt::Key_Super_R, vkRWin },
};

} // namespace

std::uint16_t VirtualKeyOf(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<std::uint16_t>(vkA + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<std::uint16_t>(vk0 + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + FunctionKeyCount)
        return static_cast<std::uint16_t>(vkF1 + (qtKey - Qt::Key_F1));
    for (const TKeyCode& code : KeyCodes) {
        if (code.QtKey == qtKey)
            return code.VirtualKey;
    }
    return 0;
}

TShiftState ShiftOf(unsigned qtModifiers)
{
    TShiftState shift = 0;
    if (qtModifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (qtModifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (qtModifiers & Qt::AltModifier)
        shift |= ssAlt;
    return shift;
}

} // namespace Tarvex
