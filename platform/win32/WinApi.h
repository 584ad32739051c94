#pragma once

// The one way the win32 backend includes the system's headers: without
// min and max macros (they break std::min), and without the macros that
// would rename our own members (TextOut stands for TextOutA there).

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef TextOut
