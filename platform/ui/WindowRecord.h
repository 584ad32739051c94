#pragma once

#include "platform/core/AsciiText.h"
#include "platform/core/Win32Api.h"

#include <map>
#include <string>

namespace Tarvex {

class TForm;

// What a backend carries out on a real window behind a record; the record
// alone is the answer to every question the host asks.
class TWindowPeer {
public:
    virtual void FacadeShow(bool visible) = 0;
    virtual void FacadeEnable(bool enabled) = 0;
    // Raise it and give it the keyboard.
    virtual void FacadeActivate() = 0;
    // Make it a child of another program's window (0: back to the screen);
    // false when that cannot be done.
    virtual bool FacadeReparent(Win32::HWND parent) = 0;
    // The pointer over it is shown or hidden.
    virtual void FacadeCursor(bool shown) = 0;

protected:
    ~TWindowPeer() = default;
};

// Windows that are no records: other programs' windows, as the display
// knows them.
class TForeignWindows {
public:
    virtual bool Exists(Win32::HWND window) = 0;
    virtual bool Viewable(Win32::HWND window) = 0;

protected:
    ~TForeignWindows() = default;
};

// One window as the system holds it. Visibility and the enabled state live
// in the style's WS_VISIBLE and WS_DISABLED bits, so that setting the style
// changes them, as it does on the system.
struct TWindowRecord {
    std::string ClassName;
    std::string Caption;
    Win32::LONG_PTR Style { 0 };
    Win32::LONG_PTR ExStyle { 0 };
    Win32::HWND Parent { 0 }; // 0: a top-level window
    Win32::HWND Owner { 0 }; // a top-level window's owner, or 0
    Win32::WNDPROC Procedure { nullptr };
    std::map<std::string, void*, TAsciiCaseLess> Properties {};
    TForm* Form { nullptr }; // the form whose window this is, whose caption it shows
    TWindowPeer* Window { nullptr }; // the real window behind it, if any

    bool Visible() const { return (Style & Win32::WS_VISIBLE) != 0; }
    bool Enabled() const { return (Style & Win32::WS_DISABLED) == 0; }
    // A form window's caption is its form's.
    const std::string& ShownCaption() const;
};

} // namespace Tarvex
