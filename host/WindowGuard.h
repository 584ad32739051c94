#pragma once

#include "host/ScreenSaver.h"
#include "platform/core/Win32Api.h"

namespace Tarvex {

// What a hooked window calls: a static window procedure that finds this
// record through a property of the window and hands the message to the
// component. No code is made at run time. The component owns the record
// and frees it only once the window no longer routes through it.
struct TWindowProcRoute {
    // Property names are atoms on the system; this one is ours alone.
    static constexpr const char* PropertyName = "TarvexScreenSaverRoute";

    TScreenSaver& Saver;
    Win32::HWND Window { 0 };

    static Win32::LRESULT TARVEX_WNDPROC_CALL Procedure(
        Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam);
};

} // namespace Tarvex
