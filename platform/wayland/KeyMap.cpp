/*
 * Turns xkbcommon's modifier state and Linux button codes into the forms' shift flags, keeping no
 * state of its own.
 */
#include "platform/wayland/KeyMap.h"

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon.h>

namespace Tarvex {

TShiftState ModifierShiftState(xkb_state* state, TShiftState buttons)
{
    TShiftState shift = buttons;
    if (state == nullptr)
        return shift;
    const auto active = [state](const char* name) {
        // The answer is -1 for a modifier the keymap does not have, so only a result above 0
        // counts as held.
        return xkb_state_mod_name_is_active(state, name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    if (active(XKB_MOD_NAME_SHIFT))
        shift |= ssShift;
    if (active(XKB_MOD_NAME_CTRL))
        shift |= ssCtrl;
    if (active(XKB_MOD_NAME_ALT))
        shift |= ssAlt;
    return shift;
}

bool PointerButtonOf(std::uint32_t code, TMouseButton& button, TShiftState& flag)
{
    switch (code) {
    case BTN_LEFT:
        button = TMouseButton::mbLeft;
        flag = ssLeft;
        return true;
    case BTN_RIGHT:
        button = TMouseButton::mbRight;
        flag = ssRight;
        return true;
    case BTN_MIDDLE:
        button = TMouseButton::mbMiddle;
        flag = ssMiddle;
        return true;
    default:
        // button and flag are left untouched here, so a caller may read them only after true.
        return false;
    }
}

} // namespace Tarvex
