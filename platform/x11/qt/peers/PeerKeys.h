#pragma once

#include "platform/ui/Events.h"

#include <cstdint>

namespace Tarvex {

// A Qt key as the virtual-key code (KeyCodes.h) the forms and handlers
// know; 0 for a key they have no code for.
std::uint16_t VirtualKeyOf(int qtKey);
// Qt's keyboard modifiers as shift flags.
TShiftState ShiftOf(unsigned qtModifiers);

} // namespace Tarvex
