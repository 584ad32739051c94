#pragma once

// The one way the win32 backend includes the system's headers: without
// min and max macros (they break std::min), and without the macros that
// would rename our own members (TextOut stands for TextOutA there).
//
// The facade's header names its constants as the system does, so it comes
// first: declared before the system's macros of the same names exist, they
// stay intact wherever the facade's header is included later. In this
// backend the system's names mean the system's values; write the facade's
// (Win32::WS_CHILD) only in code that does not see the system's headers.
#include "platform/core/Win32Api.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef TextOut
