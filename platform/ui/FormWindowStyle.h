#pragma once

#include "platform/core/Win32Api.h"

#include <cstdint>

namespace Tarvex {

class TForm;
enum class TFormBorderStyle;

// The window styles a form's window is made with, from its border, state
// and form style, the same for every backend:
//   bsNone         WS_POPUP
//   bsSingle       WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX
//   bsSizeable     as bsSingle, plus WS_THICKFRAME
//   bsDialog       WS_CAPTION | WS_SYSMENU, extended WS_EX_DLGMODALFRAME
//   bsToolWindow   WS_CAPTION | WS_SYSMENU, extended WS_EX_TOOLWINDOW
//   bsSizeToolWin  as bsToolWindow, plus WS_THICKFRAME
// plus WS_MAXIMIZE or WS_MINIMIZE for the window state, WS_DISABLED for a
// disabled form and WS_EX_TOPMOST for fsStayOnTop. WS_VISIBLE is never
// part of it: a form's window is made hidden and shown when the form is.
struct TWindowStyles {
    Win32::LONG_PTR Style { 0 };
    Win32::LONG_PTR ExStyle { 0 };
};

TWindowStyles WindowStylesOf(const TForm& form);
// The frame alone, for the size of the border around a client area.
TWindowStyles BorderWindowStyles(TFormBorderStyle border);

} // namespace Tarvex
