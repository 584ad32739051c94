#pragma once

// One model control and the real child window that shows it. Every peer's
// window is a direct child of the form window, placed at the control's
// place in the form's client area, so that the form window hears every
// notification; containers are windows of their own only to be painted.

#include "platform/ui/Control.h"
#include "platform/ui/PeerEcho.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinHandle.h"

#include <functional>
#include <string>

namespace Tarvex {

namespace ControlPeerDetail {
// The form window may already have taken its children with it.
inline void DestroyLiveWindow(HWND window)
{
    if (IsWindow(window))
        DestroyWindow(window);
}
}

using TChildWindow = TUniqueHandle<HWND, &ControlPeerDetail::DestroyLiveWindow>;

// What the peers share, kept by the set of peers of one form.
class TWin32PeerHost {
public:
    virtual HWND FormWindow() const = 0;
    virtual HFONT FontFor(const TFont& font) = 0;
    // A control's properties changed: bring it and all it contains in line.
    virtual void Changed(TControl& control) = 0;
    // Runs a call into the model from a notification; an error goes to the
    // application's report, since nothing may unwind through the system.
    virtual void Guarded(const std::function<void()>& call) = 0;

protected:
    ~TWin32PeerHost() = default;
};

// The class and styles a peer's window is made with.
struct TWindowKind {
    const char* ClassName { nullptr };
    DWORD Style { 0 };
    DWORD ExStyle { 0 };
};

class TWin32ControlPeer : public TControlPeer, public TPeerEcho {
public:
    TWin32ControlPeer(TControl& control, TWin32PeerHost& host, const TWindowKind& kind, int id);
    ~TWin32ControlPeer() override;
    TWin32ControlPeer(const TWin32ControlPeer&) = delete;
    TWin32ControlPeer& operator=(const TWin32ControlPeer&) = delete;

    TControl& Control() const { return m_control; }
    HWND Window() const { return m_window.get(); }

    void PropertiesChanged(TControl& control) override;

    // Model to window: place, visibility, enabled state, font, caption and
    // the control's own value. Only what differs is written, so a value
    // that came from the window is never written back to it.
    void Apply();

    // Window to model, from the notifications the form window receives.
    virtual void Command(WORD code) { (void)code; }
    virtual void Scrolled() { }
    // Sets up dc for the control to paint with; the brush for its
    // background (a system brush, never deleted).
    virtual HBRUSH Colors(HDC dc, UINT message);
    // The model takes the window's own value again, after the model was
    // let to work on a copy of it (typing into a focused edit).
    virtual void TakeWindowValue() { }

protected:
    TWin32PeerHost& Host() const { return m_host; }
    // The control's own value and kind-specific looks, model to window.
    virtual void ApplyValue() { }
    // The window's height for the control's height (a combo box's includes
    // its drop-down list).
    virtual int WindowHeight(int height) const { return height; }
    // Whether the caption is the window's text.
    virtual bool ShowsCaption() const { return true; }

    std::string WindowText() const;
    void SetWindowTextIfDifferent(const std::string& text);
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

private:
    void ApplyPlace();

    TControl& m_control;
    TWin32PeerHost& m_host;
    TChildWindow m_window;
    TRect m_placed {};
    TColor m_ink { clBlack };
};

// Where a control lies in its form's client area, with everything it is
// inside of taken into account (the form itself excluded).
TRect PlaceInForm(const TControl& control);
bool ShownInForm(const TControl& control);
bool EnabledInForm(const TControl& control);
COLORREF ColorRef(TColor color);

} // namespace Tarvex
