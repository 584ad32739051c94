#pragma once

#include "platform/core/Win32Api.h"
#include "platform/gfx/BandDamage.h"
#include "platform/gfx/Rect.h"
#include "platform/ui/Control.h"
#include "platform/ui/Events.h"
#include "platform/ui/FormHost.h"
#include "platform/ui/FormWindowStyle.h"
#include "platform/x11/Win32Api.h"

#include <memory>
#include <string>
#include <vector>

class QPainter;
class QRect;

namespace Tarvex {

class TForm;
class TQtControlPeers;
class TQtFormWidget;

// One form's top-level Qt widget, and the form's peer, which keeps the
// widget in line with the model: caption, client bounds, fixed size for a
// dialog border, enabled state and visibility. Its handle is the widget's
// X window; the facade has a record of it whose procedure finds the form
// through a window property, closes it on WM_CLOSE and hands everything
// else to the form's WndProc. The window manager's close button sends
// WM_CLOSE through the facade, so that hooks on the procedure see it.
class TQtFormWindow final : public TControlPeer, public TX11OwnWindow {
public:
    static constexpr const char* ClassName = FormWindowClass;

    TQtFormWindow(TForm& form, TX11Win32Api& api);
    ~TQtFormWindow() override;
    TQtFormWindow(const TQtFormWindow&) = delete;
    TQtFormWindow& operator=(const TQtFormWindow&) = delete;

    TForm& Form() const { return m_form; }
    Win32::HWND Handle() const { return m_handle; }
    void Show(bool visible);
    // Marks what the form's surface changed since last time for painting.
    void PresentDamage();
    void SyncFocus();

    void PropertiesChanged(TControl& control) override;

    // TX11OwnWindow: what the host asks of the window through the facade.
    void FacadeShow(bool visible) override;
    void FacadeEnable(bool enabled) override;
    void FacadeActivate() override;
    bool FacadeReparent(Win32::HWND parent) override;
    void FacadeCursor(bool shown) override;

    // From the widget.
    void Paint(QPainter& painter, const QRect& area);
    void CloseRequested();
    void FollowSystem();

    static Win32::LRESULT TARVEX_WNDPROC_CALL Procedure(
        Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam);

private:
    // What the window should be, from the model.
    struct TPlacement {
        TRect Bounds {}; // the normal client rectangle on the screen
        std::string Caption;
        bool Fixed { false };
        bool Enabled { true };
        bool Visible { false };
        TWindowStyles Styles {};
    };

    TPlacement Desired() const;
    void Apply();
    void ApplyStyles(const TWindowStyles& styles);
    void ShowInState();

    TForm& m_form;
    TX11Win32Api& m_api;
    TBandDamage m_changes; // of the form's surface
    // Deleted with the window; its children, the controls' widgets, go
    // with it, after their peers.
    std::unique_ptr<TQtFormWidget> m_widget;
    Win32::HWND m_handle { 0 };
    std::unique_ptr<TQtControlPeers> m_controls;
    TPlacement m_applied {};
    // Set while one side is being brought in line with the other, so the
    // echo of that change is not taken for a new one.
    bool m_syncing { false };
    bool m_shown { false };
    // The surface's changed areas, kept so that presenting allocates nothing.
    std::vector<TRect> m_damage;
};

} // namespace Tarvex
