#pragma once

#include "platform/ui/Events.h"

#include <cstdint>

namespace Tarvex {

// The virtual-key code (KeyCodes.h) the forms' key events carry for an X
// key symbol, letters as their capitals; 0 for a symbol with no such code.
std::uint16_t VirtualKeyOf(unsigned long keySym);

// The shift state of an X event's modifier and button mask.
TShiftState ShiftStateOf(unsigned int state);

} // namespace Tarvex
