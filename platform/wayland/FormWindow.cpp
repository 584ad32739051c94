/*
 * Shows one form on Wayland through one surface presenter per output, each covering the part of
 * the form that lies over its output. FollowOutputs brings the presenters into line with the
 * outputs and the form's bounds; showing, moving, output changes and closed surfaces all lead
 * there. PresentDamage passes what was drawn since the last call to every presenter. Input arrives
 * with the surface it happened on and is turned into form coordinates before the form sees it.
 * Presenters are let go through Retire, which leaves their destruction to the display.
 */
#include "platform/wayland/FormWindow.h"

#include "platform/ui/Form.h"
#include "platform/ui/FormWindowStyle.h"
#include "platform/wayland/Display.h"
#include "platform/wayland/Seat.h"

#include <algorithm>
#include <utility>

namespace Tarvex {

TWaylandFormWindow::TWaylandFormWindow(
    TForm& form, TWindowHandle handle, TWaylandDisplay& display, TWaylandSeat& seat, TX11Win32Api& api)
    : m_form(form)
    , m_handle(handle)
    , m_display(display)
    , m_seat(seat)
    , m_api(api)
    , m_changes(form.Canvas().Surface())
{
    const TWindowStyles styles = WindowStylesOf(form);
    TX11WindowRecord record;
    record.ClassName = ClassName;
    record.Caption = form.Caption();
    record.Style = styles.Style;
    record.ExStyle = styles.ExStyle;
    record.Procedure = &FormWindowProcedure;
    record.Properties[FormWindowProperty] = &form;
    // A plain pointer back to this window, so the destructor has to remove the record.
    record.Window = this;
    m_api.AddWindow(m_handle, std::move(record));
    // Columns scrolled by turning them rather than moving their rows: the
    // buffers read through the turns.
    m_form.Canvas().Surface().TurnColumns(true);
    // Takes up a cursor that was already hidden before this window existed.
    if (!m_api.CursorShown())
        FacadeCursor(false);
    form.SetPeer(this);
}

TWaylandFormWindow::~TWaylandFormWindow()
{
    // If the form has been given another peer meanwhile, that one is left in place.
    if (m_form.Peer() == this)
        m_form.SetPeer(nullptr);
    Retire(m_outputs.begin());
    m_form.Canvas().Surface().TurnColumns(false);
    m_api.RemoveWindow(m_handle);
    wl_display_flush(m_display.Get());
}

bool TWaylandFormWindow::Owns(const wl_surface* surface) const
{
    return std::any_of(m_outputs.begin(), m_outputs.end(),
        [surface](const std::unique_ptr<TWaylandSurfacePresenter>& output) { return output->Surface() == surface; });
}

// Keeps the visible bit in the window's record in step, then leaves the surfaces to FacadeShow,
// which does not touch the record's style.
void TWaylandFormWindow::Show(bool visible)
{
    if (TX11WindowRecord* record = m_api.Find(m_handle))
        record->Style = visible ? record->Style | Win32::WS_VISIBLE : record->Style & ~Win32::WS_VISIBLE;
    FacadeShow(visible);
}

void TWaylandFormWindow::FacadeShow(bool visible)
{
    m_shown = visible;
    if (!visible) {
        Retire(m_outputs.begin());
        // Hiding forgets which outputs had their surface closed, so the next showing tries all of
        // them again.
        m_closedOn.clear();
        wl_display_flush(m_display.Get());
        return;
    }
    FollowOutputs();
}

// Each output shows the rectangle of the form's surface that lies over it;
// a surface the compositor closed is let go, and the form with the last.
void TWaylandFormWindow::FollowOutputs()
{
    if (!m_shown)
        return;
    // Noted before the surfaces are placed: PropertiesChanged compares the form's bounds with it
    // and comes back here only when they differ.
    m_placed = m_form.BoundsRect();
    const auto& outputs = m_display.Outputs();
    // Tells surfaces the compositor closed from those whose output went away. Losing the last
    // surface closes the form only in the first case; with all outputs unplugged the form stays
    // and waits for another.
    bool closedNow = false;
    // The partition moves the presenters to keep to the front, in their order, and returns the
    // first one to let go. It calls the predicate exactly once per presenter, so a closed one is
    // noted once.
    Retire(std::stable_partition(
        m_outputs.begin(), m_outputs.end(), [&](const std::unique_ptr<TWaylandSurfacePresenter>& presenter) {
            if (presenter->Closed()) {
                // Without this note the loop below would find the output bare and at once make the
                // surface the compositor had just closed.
                m_closedOn.push_back(presenter->OutputName());
                closedNow = true;
                return false;
            }
            return std::any_of(outputs.begin(), outputs.end(), [&](const std::unique_ptr<TWaylandOutput>& output) {
                return output->GlobalName() == presenter->OutputName() && output->Ready()
                    && !output->Bounds().IsEmpty();
            });
        }));
    // Once the output itself is gone its name is dropped, so a later output given the same number
    // is not taken for closed.
    std::erase_if(m_closedOn, [&](std::uint32_t name) {
        return std::none_of(outputs.begin(), outputs.end(),
            [name](const std::unique_ptr<TWaylandOutput>& output) { return output->GlobalName() == name; });
    });
    for (const std::unique_ptr<TWaylandOutput>& output : outputs) {
        // Output bounds are logical while the form's are in device pixels: at scale 240 a left
        // edge of 1920 becomes 3840.
        const TRect bounds = ScaleRect(output->Bounds(), m_display.Scale());
        const std::uint32_t name = output->GlobalName();
        if (!output->Ready() || bounds.IsEmpty() || std::ranges::find(m_closedOn, name) != m_closedOn.end())
            continue;
        // Moves the output's bounds into form coordinates without clipping them. With the form's
        // left at -1920, an output from 0 to 1920 shows the form's columns from 1920 to 3840.
        const TRect part { bounds.Left - m_placed.Left, bounds.Top - m_placed.Top, bounds.Right - m_placed.Left,
            bounds.Bottom - m_placed.Top };
        const auto shown =
            std::ranges::find_if(m_outputs, [name](const std::unique_ptr<TWaylandSurfacePresenter>& presenter) {
                return presenter->OutputName() == name;
            });
        if (shown != m_outputs.end()) {
            (*shown)->Move(part);
            continue;
        }
        m_outputs.push_back(std::make_unique<TWaylandSurfacePresenter>(m_display, *output, part, m_form.Caption()));
        // What it shows first is the whole of its part.
        m_outputs.back()->Changed({ part });
    }
    wl_display_flush(m_display.Get());
    // Every surface taken away by the compositor: the form was seen and is
    // now gone, as a window the system destroyed.
    if (closedNow && m_outputs.empty() && !std::exchange(m_closedByCompositor, true))
        m_form.Close();
}

void TWaylandFormWindow::OutputsChanged()
{
    // A maximised form takes the layout's new bounds, which comes back here
    // as a change of its properties; the surfaces follow in any case.
    m_form.DisplayChanged();
    FollowOutputs();
}

// Removes by name instead of calling FollowOutputs: the display still lists the output at this
// point, so FollowOutputs could keep its surface or make a new one.
void TWaylandFormWindow::OutputRemoved(std::uint32_t globalName)
{
    Retire(std::stable_partition(
        m_outputs.begin(), m_outputs.end(), [globalName](const std::unique_ptr<TWaylandSurfacePresenter>& presenter) {
            return presenter->OutputName() != globalName;
        }));
}

// Hands every presenter from this position to the end over to the display, which holds them until
// ReleaseRetired, then erases the emptied entries. Callers must first move what is to go to the
// end of m_outputs.
void TWaylandFormWindow::Retire(std::vector<std::unique_ptr<TWaylandSurfacePresenter>>::iterator from)
{
    for (auto it = from; it != m_outputs.end(); ++it)
        m_display.Retire(std::shared_ptr<TWaylandSurfacePresenter>(std::move(*it)));
    m_outputs.erase(from, m_outputs.end());
}

void TWaylandFormWindow::PropertiesChanged(TControl&)
{
    TX11WindowRecord* record = m_api.Find(m_handle);
    if (record != nullptr && record->Caption != m_form.Caption()) {
        record->Caption = m_form.Caption();
        for (const std::unique_ptr<TWaylandSurfacePresenter>& output : m_outputs)
            output->Retitle(record->Caption);
    }
    // A hidden form has no surfaces to move; FacadeShow places them by the bounds it has when
    // shown.
    if (m_shown && m_form.BoundsRect() != m_placed)
        FollowOutputs();
}

void TWaylandFormWindow::FacadeCursor(bool shown)
{
    m_cursorHidden = !shown;
    m_seat.CursorChanged();
}

// Called by the host after events and posted messages, and also from the lent-call hook, on a
// worker while the main thread waits.
void TWaylandFormWindow::PresentDamage()
{
    // Taken even when there is no surface, so that old changes do not pile up; a new presenter
    // starts with its whole part marked as changed.
    m_changes.Take(m_damage);
    if (m_outputs.empty())
        return;
    TSurface& surface = m_form.Canvas().Surface();
    // Collected in the loop and acted on after it, because FollowOutputs adds and removes entries
    // of m_outputs and would break the iteration.
    bool closed = false;
    bool closeAsked = false;
    for (const std::unique_ptr<TWaylandSurfacePresenter>& output : m_outputs) {
        output->Changed(m_damage);
        output->Present(surface);
        closed = closed || output->Closed();
        closeAsked = closeAsked || output->CloseAsked();
    }
    // A window the compositor asks to close closes the form as a dismissal
    // does.
    if (closeAsked && !std::exchange(m_closedByCompositor, true))
        m_form.Close();
    else if (closed)
        FollowOutputs();
}

TPoint TWaylandFormWindow::ToForm(const wl_surface* surface, int x, int y) const
{
    for (const std::unique_ptr<TWaylandSurfacePresenter>& output : m_outputs) {
        if (output->Surface() == surface)
            return output->ToForm(x, y);
    }
    // The host picks the window by Owns, so this is reached only for a surface that is not among
    // the presenters; the point is then passed on as it came.
    return TPoint { x, y };
}

void TWaylandFormWindow::KeyDown(std::uint16_t key, TShiftState shift, char text)
{
    if (!m_enabled)
        return;
    // A key whose handler hides the form must not also deliver its character: visible before and
    // hidden after drops the key press. A form that was hidden from the start still gets it.
    const bool wasVisible = m_form.Visible();
    // Key 0 stands for input without a key code, which can still carry a character.
    if (key != 0)
        m_form.InputKeyDown(key, shift);
    if (text != '\0' && (!wasVisible || m_form.Visible()))
        m_form.InputKeyPress(text);
}

void TWaylandFormWindow::PointerMoved(const wl_surface* surface, TShiftState shift, int x, int y)
{
    if (!m_enabled)
        return;
    // Positions are relative to one output's surface; after this step a form spread over several
    // outputs sees one continuous space.
    const TPoint at = ToForm(surface, x, y);
    m_form.InputMouseMove(shift, at.X, at.Y);
}

void TWaylandFormWindow::PointerButton(
    const wl_surface* surface, TMouseButton button, bool pressed, TShiftState shift, int x, int y)
{
    if (!m_enabled)
        return;
    const TPoint at = ToForm(surface, x, y);
    if (pressed)
        m_form.InputMouseDown(button, shift, at.X, at.Y);
    else
        m_form.InputMouseUp(button, shift, at.X, at.Y);
}

} // namespace Tarvex
