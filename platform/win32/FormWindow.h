#pragma once

#include "platform/gfx/BandDamage.h"
#include "platform/gfx/Rect.h"
#include "platform/ui/Form.h"
#include "platform/win32/FormWindowStyle.h"
#include "platform/win32/WinHandle.h"

#include <memory>
#include <string>
#include <vector>

namespace Tarvex {

class TWin32ControlPeers;

// One form's system window, and the form's peer, which keeps the window in
// line with the model: styles, state, bounds, caption, enabled state and
// visibility. The window's procedure finds this record through a window
// property and routes the window's messages: painting from the form's
// surface, mouse and keys to the form's input, closing to the form's
// Close, the system's own resizing back into the model, and everything
// else to the form's controls, the form's WndProc and the default
// procedure, in that order.
//
// Once another owner has made the window a child (the preview), its style
// is that owner's: only bounds, caption and visibility still follow the
// model, bounds then relative to the parent.
class TWin32FormWindow final : public TControlPeer {
public:
    static constexpr const char* ClassName = FormWindowClass;
    // Holds the window's record (this) for the procedure, which routes the
    // window's messages through it.
    static constexpr const char* RecordProperty = "TarvexFormWindow";

    // Makes the window of the registered ClassName, hidden, as the model is
    // now, and the form's controls in it. Throws when the system refuses.
    // An owner (the application's window) keeps it off the taskbar.
    TWin32FormWindow(TForm& form, HWND owner);
    ~TWin32FormWindow() override;
    TWin32FormWindow(const TWin32FormWindow&) = delete;
    TWin32FormWindow& operator=(const TWin32FormWindow&) = delete;

    // Null once the window is gone.
    HWND Handle() const { return m_window.get(); }
    void Show(bool visible);
    // Puts what the form's surface changed since last time on the screen.
    void PresentDamage();
    // Gives the form's controls their look at a message about to be
    // dispatched; true when they took it.
    bool PreTranslate(const MSG& message);

    void PropertiesChanged(TControl& control) override;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The record of the form window that is window or holds it.
    static TWin32FormWindow* Containing(HWND window);

private:
    // What the window should look like, from the model.
    struct TPlacement {
        TFormWindowStyle Style {};
        TRect Bounds {}; // the normal outer rectangle
        std::string Caption;
        bool Visible { false };
    };

    TPlacement Desired() const;
    bool IsChild() const;
    void Apply();
    void ApplyFrame(const TPlacement& want, const TPlacement& had);
    void FollowSystem();
    void Gone();

    LRESULT Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HWND window);
    void Mouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Borderless and top-level: maximised, it covers the whole desktop.
    bool FullScreen() const;
    bool FullScreenMaximize(MINMAXINFO& info) const;
    void KeepOverDesktop(WINDOWPOS& position) const;
    void CoverDesktop();
    // Starts or stops the desktop timer as the window is or stops being
    // shown maximised full screen.
    void WatchDesktop();

    TForm& m_form;
    TWindow m_window;
    // After the window, so the controls go before it does.
    std::unique_ptr<TWin32ControlPeers> m_controls;
    TPlacement m_applied {};
    // Set while one side is being brought in line with the other, so the
    // echo of that change is not taken for a new one.
    bool m_syncing { false };
    bool m_shown { false };
    bool m_watchingDesktop { false };
    // The timer by which a full-screen window looks at the desktop's size.
    static constexpr UINT_PTR DesktopTimer = 0x7A11;
    static constexpr UINT DesktopCheckMs = 1000;
    TBandDamage m_changes { m_form.Canvas().Surface() };
    // The surface's changed areas, kept so that presenting allocates nothing.
    std::vector<TRect> m_damage;
};

} // namespace Tarvex
