#pragma once

#include "platform/gfx/Rect.h"
#include "platform/ui/Control.h"
#include "platform/ui/FormHost.h"
#include "platform/x11/InputGrab.h"
#include "platform/x11/SurfaceMoves.h"
#include "platform/x11/SurfacePresenter.h"
#include "platform/x11/Win32Api.h"
#include "platform/x11/XResource.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

union _XEvent;

namespace Tarvex {

class TForm;
class TX11Display;

// One form's X window for the rain modes, and the form's peer: the window
// follows the model (caption, place and size, shown or hidden, full screen
// for a borderless maximised form) and the window's events become the
// form's input. Its picture is the form's surface, put on it area by area.
//
// Full screen is an override-redirect window over the whole X screen, every
// monitor, whether a window manager runs or not: it holds the keyboard and
// the pointer while it is seen, and rises again over any window mapped or
// raised above it. A form that stays on top asks a manager for "above".
// Made a child of another program's window (the preview, xscreensaver's
// window), it takes no input, follows that window's size when told to, and
// closes its form when that window goes.
class TX11FormWindow final : public TControlPeer, public TX11OwnWindow {
public:
    static constexpr const char* ClassName = FormWindowClass;

    // drawing: the connection the form's pictures are put through.
    TX11FormWindow(TForm& form, TX11Display& display, TX11Display& drawing, TX11Win32Api& api, bool followParentSize);
    ~TX11FormWindow();
    TX11FormWindow(const TX11FormWindow&) = delete;
    TX11FormWindow& operator=(const TX11FormWindow&) = delete;

    TWindowHandle Handle() const { return m_window.get().Id; }
    TForm& Form() const { return m_form; }
    void Show(bool visible);
    // An event for this window or for the window it is a child of.
    void HandleEvent(const _XEvent& event);
    bool Concerns(TWindowHandle window) const;
    // Now: returns once the server has read the surface; AtSettle: leaves
    // that to SettleFrame, before anything draws again.
    void PresentDamage(TX11SurfacePresenter::TReadWait wait = TX11SurfacePresenter::TReadWait::Now);
    void SettleFrame();
    // Asks again for the keyboard or the pointer another client held, once
    // it is time; the milliseconds until then, or -1 when nothing waits.
    void RetryGrab();
    int MillisecondsToRetryGrab() const;

    void PropertiesChanged(TControl& control) override;

    // TX11OwnWindow.
    void FacadeShow(bool visible) override;
    void FacadeEnable(bool enabled) override;
    void FacadeActivate() override;
    bool FacadeReparent(Win32::HWND parent) override;
    void FacadeCursor(bool shown) override;

private:
    struct TPlacement {
        TRect Bounds {};
        std::string Caption;
        bool FullScreen { false };
        bool OnTop { false };
        friend bool operator==(const TPlacement&, const TPlacement&) = default;
    };

    TPlacement Desired() const;
    void Apply();
    void SelectInput();
    void SetCaption(const std::string& caption);
    void SetStacking(bool fullScreen, bool onTop);
    void WatchStack(bool watch);
    bool FullScreen() const { return m_applied && m_applied->FullScreen; }
    void Grab(bool grab);
    void StackChanged(const _XEvent& event);
    // The root window's new size: the display takes it, and a maximised
    // form covers the new screen.
    void RootResized(const _XEvent& event);
    void FollowParent();
    void Gone();
    void TearDown();
    void Key(const _XEvent& event);
    void Mouse(const _XEvent& event);

    TForm& m_form;
    TX11Display& m_display;
    TX11Win32Api& m_api;
    bool m_followParentSize;
    bool m_windowManager { false };
    TX11Window m_window;
    TWindowHandle m_parent { 0 }; // another program's window, or 0
    TX11Cursor m_blankCursor;
    std::unique_ptr<TX11SurfacePresenter> m_presenter; // after the window: goes first
    std::unique_ptr<TSurfaceMoves> m_changes; // while the window lives
    std::optional<TPlacement> m_applied;
    bool m_mapped { false };
    bool m_mapRequested { false };
    bool m_overrideRedirect { false };
    // Full screen: the root's children are watched, to rise over new ones.
    bool m_watchingStack { false };
    std::optional<TX11InputGrab> m_grab;
    bool m_enabled { true };
    bool m_syncing { false };
    bool m_shown { false };
    // Until the window is seen whole and unobscured, the next present puts
    // the whole surface, since the window's own picture cannot be moved.
    bool m_wholePicture { true };
    bool m_unobscured { false };
    std::vector<TSurfaceMoves::TMove> m_moves;
    std::vector<TRect> m_damage;
};

} // namespace Tarvex
