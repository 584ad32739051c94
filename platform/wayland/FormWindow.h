#pragma once

#include "platform/gfx/BandDamage.h"
#include "platform/gfx/Rect.h"
#include "platform/ui/Control.h"
#include "platform/ui/Events.h"
#include "platform/ui/FormHost.h"
#include "platform/wayland/SurfacePresenter.h"
#include "platform/x11/Win32Api.h"

#include <cstdint>
#include <memory>
#include <vector>

struct wl_surface;

namespace Tarvex {

class TForm;
class TWaylandDisplay;
class TWaylandSeat;

// One form's window on Wayland for the rain, and the form's peer: while it
// is shown, a surface covering every output shows that output's part of
// the form's surface, the form lying over the layout of outputs (at the
// display's scale) as its bounds say (a maximised form's are the layout's,
// and follow it). An output that comes gets a surface, one that goes loses
// its own; one whose surface the compositor closed gets none again. The
// seat's input on any of those surfaces is the form's, in the form's
// coordinates. No other program's window can take it in: Wayland shows
// none to a client.
class TWaylandFormWindow final : public TControlPeer, public TX11OwnWindow {
public:
    static constexpr const char* ClassName = FormWindowClass;

    TWaylandFormWindow(
        TForm& form, TWindowHandle handle, TWaylandDisplay& display, TWaylandSeat& seat, TX11Win32Api& api);
    ~TWaylandFormWindow();
    TWaylandFormWindow(const TWaylandFormWindow&) = delete;
    TWaylandFormWindow& operator=(const TWaylandFormWindow&) = delete;

    TWindowHandle Handle() const { return m_handle; }
    void Show(bool visible);
    bool Owns(const wl_surface* surface) const;
    bool HidesCursor() const { return m_cursorHidden; }
    // Shows what the form's surface changed, on every output that has a free
    // buffer; the rest wait for the next time.
    void PresentDamage();
    // The layout of outputs changed: a maximised form takes its new bounds,
    // and the surfaces follow the outputs.
    void OutputsChanged();
    // The output is about to go: its surface goes first.
    void OutputRemoved(std::uint32_t globalName);

    void KeyDown(std::uint16_t key, TShiftState shift, char text);
    void PointerMoved(const wl_surface* surface, TShiftState shift, int x, int y);
    void PointerButton(const wl_surface* surface, TMouseButton button, bool pressed, TShiftState shift, int x, int y);

    void PropertiesChanged(TControl& control) override;

    // TX11OwnWindow.
    void FacadeShow(bool visible) override;
    void FacadeEnable(bool enabled) override { m_enabled = enabled; }
    void FacadeActivate() override { }
    bool FacadeReparent(Win32::HWND parent) override { return parent == 0; }
    void FacadeCursor(bool shown) override;

private:
    void FollowOutputs();
    // Gives the presenters to the display to destroy after the dispatch.
    void Retire(std::vector<std::unique_ptr<TWaylandSurfacePresenter>>::iterator from);
    TPoint ToForm(const wl_surface* surface, int x, int y) const;

    TForm& m_form;
    TWindowHandle m_handle;
    TWaylandDisplay& m_display;
    TWaylandSeat& m_seat;
    TX11Win32Api& m_api;
    TBandDamage m_changes; // of the form's surface
    bool m_shown { false };
    std::vector<std::unique_ptr<TWaylandSurfacePresenter>> m_outputs; // while shown
    std::vector<std::uint32_t> m_closedOn; // outputs whose surface the compositor closed
    TRect m_placed {}; // the form's bounds the outputs' parts were cut from
    bool m_enabled { true };
    bool m_cursorHidden { false };
    bool m_closedByCompositor { false };
    std::vector<TRect> m_damage;
};

} // namespace Tarvex
