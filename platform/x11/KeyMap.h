#pragma once

#include "platform/ui/Events.h"

#include <cstdint>

namespace Tarvex {

// The virtual-key code the forms' key events carry for an X key symbol
// (letters as their capitals, digits, Escape, Enter, Tab, Space, Backspace,
// the arrows and editing keys, F1 to F12, the shift keys); 0 for a symbol
// with no such code.
std::uint16_t VirtualKeyOf(unsigned long keySym);

// The shift state of an X event's modifier and button mask.
TShiftState ShiftStateOf(unsigned int state);

} // namespace Tarvex
