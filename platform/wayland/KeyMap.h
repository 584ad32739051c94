#pragma once

#include "platform/ui/Events.h"

#include <cstdint>

struct xkb_state;

namespace Tarvex {

// The shift state of the keyboard's modifiers as xkbcommon holds them, with
// the pointer's buttons held (ssLeft, ssRight, ssMiddle) added. Key codes
// come from the X11 key map: xkbcommon's key symbols are X's.
TShiftState ModifierShiftState(xkb_state* state, TShiftState buttons);

// The pointer button's flag for a Linux button code (BTN_LEFT...), and its
// button; false for one the forms have no button for.
bool PointerButtonOf(std::uint32_t code, TMouseButton& button, TShiftState& flag);

} // namespace Tarvex
