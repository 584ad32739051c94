#pragma once

#include "platform/ui/Events.h"

#include <cstdint>

namespace Tarvex {

class TForm;

// Whether the form, once its own key handler has let the key pass, acts on
// it as a dialog does (Tab, Escape with a Cancel button, Enter with a
// focused or Default button, Space on a focused button or check box), so
// that the focused control must not act on it as well.
bool DialogTakesKey(const TForm& form, std::uint16_t key);

// The shift keys as the thread's input state has them.
TShiftState CurrentShiftState();

} // namespace Tarvex
