#pragma once

#include "platform/ui/Events.h"

#include <cstdint>

namespace Tarvex {

class TForm;

// Whether the form, once its own key handler has let the key pass, acts on
// it as a dialog does (Tab, Escape with a Cancel button, Enter with a
// focused or Default button, Space on a focused button or check box), so
// that the focused widget must not act on it as well.
bool DialogTakesKey(const TForm& form, std::uint16_t key);

// A Qt key as the virtual-key code the forms and handlers know; 0 for a
// key they have no code for.
std::uint16_t VirtualKeyOf(int qtKey);
// Qt's keyboard modifiers as shift flags.
TShiftState ShiftOf(unsigned qtModifiers);

} // namespace Tarvex
