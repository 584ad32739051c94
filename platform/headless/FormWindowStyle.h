#pragma once

#include "platform/Win32Api.h"

namespace Tarvex {

class TForm;

// The window styles a form's window is made with, from its border, state
// and form style, as the class library would ask the system for them:
//   bsNone         WS_POPUP
//   bsSingle       WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX
//   bsSizeable     as bsSingle, plus WS_THICKFRAME
//   bsDialog       WS_CAPTION | WS_SYSMENU, extended WS_EX_DLGMODALFRAME
//   bsToolWindow   WS_CAPTION | WS_SYSMENU, extended WS_EX_TOOLWINDOW
//   bsSizeToolWin  as bsToolWindow, plus WS_THICKFRAME
// plus WS_MAXIMIZE or WS_MINIMIZE for the window state, WS_DISABLED for a
// disabled form and WS_EX_TOPMOST for fsStayOnTop. WS_VISIBLE is never
// part of it: a form's window is made hidden and shown when the form is.
struct TFormWindowStyle {
    Win32::LONG_PTR Style { 0 };
    Win32::LONG_PTR ExStyle { 0 };
};

TFormWindowStyle FormWindowStyle(const TForm& form);

namespace Win32 {
    // The style bits only this backend names; the host's own are in Win32Api.h.
    inline constexpr LONG_PTR WS_MINIMIZE = 0x20000000;
    inline constexpr LONG_PTR WS_MAXIMIZE = 0x01000000;
    inline constexpr LONG_PTR WS_CAPTION = 0x00C00000;
    inline constexpr LONG_PTR WS_SYSMENU = 0x00080000;
    inline constexpr LONG_PTR WS_THICKFRAME = 0x00040000;
    inline constexpr LONG_PTR WS_MINIMIZEBOX = 0x00020000;
    inline constexpr LONG_PTR WS_MAXIMIZEBOX = 0x00010000;
    inline constexpr LONG_PTR WS_EX_DLGMODALFRAME = 0x01;
    inline constexpr LONG_PTR WS_EX_APPWINDOW = 0x40000;
}

} // namespace Tarvex
