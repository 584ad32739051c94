#pragma once

#include "platform/ui/Events.h"

namespace Tarvex {

// The shift keys as the thread's input state has them.
TShiftState CurrentShiftState();

} // namespace Tarvex
