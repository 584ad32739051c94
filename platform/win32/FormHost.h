#pragma once

#include "platform/core/HandOffBell.h"
#include "platform/ui/ApplicationHost.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormWindowMap.h"
#include "platform/win32/SystemDensity.h"
#include "platform/win32/WinHandle.h"

#include <atomic>
#include <memory>
#include <string>

namespace Tarvex {

class TWin32FormWindow;
class TMainThreadQueue;

// The forms' real windows and the message loop's side of them:
//   windows     one top-level window per form (TWin32FormWindow), owned by the
//               application's window, class "TarvexApp", captioned with the
//               title, which carries the program's one taskbar button
//   frames      from the system's own measure of a border style's frame
//   the loop    every waiting message runs, the forms' controls first
//               seeing the keys, then what the forms' surfaces changed is
//               drawn on their windows; the wait ends on input, on any
//               message, or on a worker's hand-off (an event of its own, not
//               a message, so that the loop has no message to fetch for it),
//               and the turn after a hand-off's wake-up leaves the queue to
//               the next wait
//   hand-offs   one queued while a window event is handled is also posted
//               to the application's window, so that the system's own modal
//               loops (message boxes, dialogs, moving a window) run frames
class TWin32FormHost final : public TFormHost, public TApplicationHost {
public:
    static constexpr const char* ApplicationClassName = "TarvexApp";
    static constexpr UINT HandOffMessage = WM_APP;

    TWin32FormHost();
    ~TWin32FormHost() override;
    TWin32FormHost(const TWin32FormHost&) = delete;
    TWin32FormHost& operator=(const TWin32FormHost&) = delete;

    // TFormHost.
    TWindowHandle CreateFormWindow(TForm& form) override;
    void DestroyFormWindow(TForm& form) override;
    TSize FrameExtent(TFormBorderStyle style) const override;
    void ShowFormWindow(TForm& form, bool visible) override;
    TRect MaximizedBounds(TFormBorderStyle style) const override;
    // The controls are the system's own, drawn at its density.
    int PixelsPerInch() const override { return SystemPixelsPerInch(); }

    // TApplicationHost.
    Win32::HWND CreateApplicationWindow(const std::string& title) override;
    void SetApplicationTitle(Win32::HWND window, const std::string& title) override;
    void DestroyApplicationWindow(Win32::HWND window) override;
    bool DispatchEvents() override;
    void WaitForEvents(TMainThreadQueue& handOffs, int timeoutMs) override;

    // Makes a worker's hand-off wake this host's wait, or reach any other
    // loop of this thread as a message (see THandOffBell). The queue's
    // workers must be gone before the host is.
    void ServeHandOffs(TMainThreadQueue& handOffs);
    // The application's title, or empty before there is one.
    const std::string& ApplicationTitle() const { return m_applicationTitle; }

private:
    static LRESULT CALLBACK ApplicationWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void RunHandOffs();
    void PresentDamage();

    TWindowClass m_formClass;
    TWindowClass m_applicationClass;
    TFormWindowMap<TWin32FormWindow> m_forms;
    TWindow m_applicationWindow;
    std::string m_applicationTitle;
    TKernelHandle m_handOffQueued;
    static constexpr unsigned LookAtLeastEveryMs = 50;
    // False after a wait that the hand-off event ended, for one turn.
    bool m_lookAtQueue { true };
    unsigned long long m_lastLook { 0 };
    std::unique_ptr<THandOffBell> m_bell;
    // Where the bell posts; read by workers.
    std::atomic<HWND> m_handOffTarget { nullptr };
};

} // namespace Tarvex
