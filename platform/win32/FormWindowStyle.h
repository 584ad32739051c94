#pragma once

#include "platform/win32/WinApi.h"

namespace Tarvex {

class TForm;
enum class TFormBorderStyle;

// The window styles a form's window is made with, as the class library
// would ask the system for them:
//   bsNone         WS_POPUP
//   bsSingle       WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX
//   bsSizeable     WS_OVERLAPPEDWINDOW (bsSingle's, plus WS_THICKFRAME)
//   bsDialog       WS_CAPTION | WS_SYSMENU | WS_DLGFRAME, extended WS_EX_DLGMODALFRAME
//   bsToolWindow   WS_CAPTION | WS_SYSMENU, extended WS_EX_TOOLWINDOW
//   bsSizeToolWin  as bsToolWindow, plus WS_THICKFRAME
// plus WS_MAXIMIZE or WS_MINIMIZE for the window state, WS_DISABLED for a
// disabled form and WS_EX_TOPMOST for fsStayOnTop. WS_VISIBLE is never part
// of it: a form's window is made hidden and shown when the form is.
struct TFormWindowStyle {
    DWORD Style { 0 };
    DWORD ExStyle { 0 };
};

TFormWindowStyle FormWindowStyle(const TForm& form);
// The frame alone, for the size of the border around a client area.
TFormWindowStyle BorderWindowStyle(TFormBorderStyle border);

// The bits FormWindowStyle decides; the rest of a window's style (visible,
// clip children, child) is the system's or another owner's.
inline constexpr DWORD FormStyleBits = WS_POPUP | WS_OVERLAPPEDWINDOW | WS_DLGFRAME | WS_MAXIMIZE | WS_MINIMIZE
    | WS_DISABLED;
inline constexpr DWORD FormExStyleBits = WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

} // namespace Tarvex
