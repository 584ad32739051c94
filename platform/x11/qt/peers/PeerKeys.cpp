#include "platform/x11/qt/peers/PeerKeys.h"

#include "platform/ui/KeyCodes.h"

#include <Qt>

namespace Tarvex {

namespace {

struct TKeyCode {
    int QtKey;
    std::uint16_t VirtualKey;
};

// The keys that are not letters or digits (those share their codes).
constexpr TKeyCode KeyCodes[] = {
    { Qt::Key_Backspace, 8 },
    { Qt::Key_Tab, vkTab },
    { Qt::Key_Backtab, vkTab },
    { Qt::Key_Return, vkReturn },
    { Qt::Key_Enter, vkReturn },
    { Qt::Key_Shift, 16 },
    { Qt::Key_Control, 17 },
    { Qt::Key_Alt, 18 },
    { Qt::Key_Pause, 19 },
    { Qt::Key_Escape, vkEscape },
    { Qt::Key_Space, vkSpace },
    { Qt::Key_PageUp, 33 },
    { Qt::Key_PageDown, 34 },
    { Qt::Key_End, 35 },
    { Qt::Key_Home, 36 },
    { Qt::Key_Left, 37 },
    { Qt::Key_Up, 38 },
    { Qt::Key_Right, 39 },
    { Qt::Key_Down, 40 },
    { Qt::Key_Insert, 45 },
    { Qt::Key_Delete, 46 },
};

} // namespace

std::uint16_t VirtualKeyOf(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<std::uint16_t>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<std::uint16_t>(0x70 + (qtKey - Qt::Key_F1));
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
