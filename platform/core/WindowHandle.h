#pragma once

#include <cstdint>

namespace Tarvex {

// A system window's handle as a number (an HWND on Windows); 0 is none.
using TWindowHandle = std::uintptr_t;

} // namespace Tarvex
