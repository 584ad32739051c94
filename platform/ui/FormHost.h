#pragma once

#include "platform/core/WindowHandle.h"
#include "platform/gfx/Rect.h"

namespace Tarvex {

class TForm;
enum class TFormBorderStyle;

// A form's system window: its class in every backend, and the property that
// holds the TForm it shows where the window system's records route messages.
constexpr const char* FormWindowClass = "TarvexForm";
constexpr const char* FormWindowProperty = "TarvexForm";

// What a backend provides for forms: their system windows and how big the
// frame around the client area is for a border style.
class TFormHost {
public:
    virtual ~TFormHost() = default;
    // Makes the form's system window; called on the first request for its
    // handle. The form's original window procedure routes to TForm::WndProc.
    virtual TWindowHandle CreateFormWindow(TForm& form) = 0;
    virtual void DestroyFormWindow(TForm& form) = 0;
    // Outer size minus client size for a border style.
    virtual TSize FrameExtent(TFormBorderStyle style) const = 0;
    // Makes the window and its current picture visible, or hides it.
    virtual void ShowFormWindow(TForm& form, bool visible) = 0;
    // The outer rectangle the system gives a maximised form with this
    // border, on the screen.
    virtual TRect MaximizedBounds(TFormBorderStyle style) const = 0;
    // Whether a form made a child of another program's window takes that
    // window's size and follows it, rather than keeping the size it is given.
    virtual bool FollowsParentSize() const { return false; }
    // The density a form's pixels are at here: a form laid out at another
    // one is scaled to it once read. 96 where the toolkit scales forms itself.
    virtual int PixelsPerInch() const { return 96; }
};

} // namespace Tarvex
