#pragma once

#include "platform/win32/WinApi.h"

namespace Tarvex {

class TForm;
enum class TFormBorderStyle;

// A form's window styles (see platform/ui/FormWindowStyle.h) in the system's
// DWORD form.
struct TFormWindowStyle {
    DWORD Style { 0 };
    DWORD ExStyle { 0 };
};

TFormWindowStyle FormWindowStyle(const TForm& form);
// The frame alone, for the size of the border around a client area.
TFormWindowStyle BorderWindowStyle(TFormBorderStyle border);

// The bits FormWindowStyle decides; the rest of a window's style (visible,
// clip children, child) is the system's or another owner's.
inline constexpr DWORD FormStyleBits =
    WS_POPUP | WS_OVERLAPPEDWINDOW | WS_DLGFRAME | WS_MAXIMIZE | WS_MINIMIZE | WS_DISABLED;
inline constexpr DWORD FormExStyleBits = WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

} // namespace Tarvex
