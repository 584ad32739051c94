/*
 * Runs a form's life from hidden start to destruction, and keeps its outer bounds, window state
 * and canvas in step. The system window belongs to the host and is asked for through Handle when
 * first needed. The client size is the outer size less the host's frame, so a change of size,
 * border or state is followed by ResizeCanvas. The handlers that Close fires run under Guarded,
 * which passes errors to the application.
 */
#include "platform/ui/Form.h"

#include "platform/ui/Application.h"

#include <algorithm>
#include <utility>

namespace Tarvex {

TForm::TForm(TComponent* owner, TFormHost& host, TGlyphRenderer* glyphs)
    : TWinControl(owner)
    , m_host(host)
    , m_application(dynamic_cast<TApplication*>(owner))
    , m_canvas(glyphs)
{
    // Sets only the flag. The form's own SetVisible may go on to the host, which has nothing to
    // hide yet.
    TControl::SetVisible(false);
    ResizeCanvas();
}

TForm::~TForm()
{
    // Set before OnDestroy, so that a handler that asks for Handle does not make a new window for
    // a dying form.
    m_destroying = true;
    try {
        Fire(OnDestroy, *this);
    } catch (...) {
        // Nothing may leave a destructor; the report is all we can give.
        if (m_application)
            m_application->HandleException(std::current_exception());
    }
    if (m_handle != 0) {
        m_host.DestroyFormWindow(*this);
        m_handle = 0;
    }
    // Done while the object is still a TForm: in a base destructor virtual calls would no longer
    // reach this class's overrides.
    DestroyComponents();
    m_activeControl = nullptr;
    m_mouseCapture = nullptr;
}

void TForm::SetWindowState(TWindowState state)
{
    const TWindowState previous = std::exchange(m_windowState, state);
    // Saved only on leaving the normal state. Going from normal to maximised to minimised and back
    // to normal thus restores the first rectangle, not the maximised one.
    if (previous == TWindowState::wsNormal && state != TWindowState::wsNormal)
        m_restoreBounds = BoundsRect();
    if (state == TWindowState::wsMaximized) {
        PlaceMaximized();
    } else if (state == TWindowState::wsNormal && previous != TWindowState::wsNormal) {
        const TRect normal = m_restoreBounds;
        SetBounds(normal.Left, normal.Top, normal.Width(), normal.Height());
    }
    ResizeCanvas();
    Changed();
}

void TForm::DisplayChanged()
{
    if (m_windowState != TWindowState::wsMaximized)
        return;
    const TRect before = BoundsRect();
    PlaceMaximized();
    // With the rectangle unchanged, the canvas keeps its picture and no change is announced.
    if (BoundsRect() == before)
        return;
    ResizeCanvas();
    Changed();
}

TRect TForm::NormalBounds() const { return m_windowState == TWindowState::wsNormal ? BoundsRect() : m_restoreBounds; }

void TForm::PlaceMaximized()
{
    const TRect maximized = m_host.MaximizedBounds(m_borderStyle);
    if (maximized != BoundsRect())
        SetBounds(maximized.Left, maximized.Top, maximized.Width(), maximized.Height());
}

// The outer size stays (a maximised form takes what the host gives the new
// border); the client area gives or takes the difference.
void TForm::SetBorderStyle(TFormBorderStyle style)
{
    m_borderStyle = style;
    if (m_windowState == TWindowState::wsMaximized)
        PlaceMaximized();
    ResizeCanvas();
    Changed();
}

void TForm::SetFormStyle(TFormStyle style)
{
    m_formStyle = style;
    Changed();
}

void TForm::SetPosition(TPosition position)
{
    m_position = position;
    Changed();
}

// A form narrower than its frame has a client width of 0, not a negative one, as the canvas takes
// its size from here.
int TForm::ClientWidth() const { return std::max(0, Width() - m_host.FrameExtent(m_borderStyle).Width); }

int TForm::ClientHeight() const { return std::max(0, Height() - m_host.FrameExtent(m_borderStyle).Height); }

// The reverse of ClientWidth: with a frame 8 pixels wide, a client width of 640 makes the form 648
// wide. It uses the current border style, so a later SetBorderStyle keeps the 648 and changes the
// client width.
void TForm::SetClientWidth(int width) { SetWidth(width + m_host.FrameExtent(m_borderStyle).Width); }

void TForm::SetClientHeight(int height) { SetHeight(height + m_host.FrameExtent(m_borderStyle).Height); }

void TForm::SetWidth(int width)
{
    TWinControl::SetWidth(width);
    ResizeCanvas();
}

void TForm::SetHeight(int height)
{
    TWinControl::SetHeight(height);
    ResizeCanvas();
}

void TForm::ResizeCanvas()
{
    m_canvas.SetWidth(ClientWidth());
    m_canvas.SetHeight(ClientHeight());
}

TWindowHandle TForm::Handle()
{
    if (m_handle == 0 && !m_destroying)
        m_handle = m_host.CreateFormWindow(*this);
    return m_handle;
}

void TForm::Close()
{
    Guarded([this] {
        // Both answers start out as consent, so a form without handlers closes by hiding. The
        // returns leave only the lambda, and an error in either handler skips the hiding and the
        // end of the application.
        bool canClose = true;
        Fire(OnCloseQuery, *this, canClose);
        if (!canClose)
            return;
        TCloseAction action = TCloseAction::caHide;
        Fire(OnClose, *this, action);
        if (action == TCloseAction::caNone)
            return;
        HideForm();
        if (m_application && m_application->MainForm() == this)
            m_application->Terminate();
    });
}

void TForm::ShowForm()
{
    m_host.ShowFormWindow(*this, true);
    TControl::SetVisible(true);
    if (m_shown)
        return;
    // Set before OnShow fires, so a handler that calls ShowForm again does not fire the event a
    // second time.
    m_shown = true;
    if (!m_activeControl) {
        const std::vector<TWinControl*> stops = TabStops();
        if (!stops.empty())
            SetActiveControl(stops.front());
    }
    // Not run under Guarded: an error from the handler goes to whoever called ShowForm, with the
    // form already marked visible.
    Fire(OnShow, *this);
}

void TForm::HideForm()
{
    // A form that is already hidden does not trouble the host again.
    if (!Visible())
        return;
    m_host.ShowFormWindow(*this, false);
    TControl::SetVisible(false);
}

void TForm::SetVisible(bool visible)
{
    if (Loading())
        TControl::SetVisible(visible);
    else if (visible)
        ShowForm();
    else
        HideForm();
}

void TForm::DoCreate() { Fire(OnCreate, *this); }

std::intptr_t TForm::WndProc(std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; }

void TForm::Guarded(const std::function<void()>& call)
{
    if (!m_application) {
        call();
        return;
    }
    try {
        call();
    } catch (...) {
        m_application->HandleException(std::current_exception());
    }
}

// The focus and the mouse must not point at a control that has left the
// form, nor at one inside it.
void TForm::ControlRemoved(TControl& control)
{
    // Climbs from the candidate through its parents, so removing a panel also clears the focus of
    // an edit inside it. The parent links below the removed control must still stand when this is
    // called. A null candidate gives false.
    const auto inside = [&control](const TControl* candidate) {
        for (const TControl* up = candidate; up; up = up->Parent()) {
            if (up == &control)
                return true;
        }
        return false;
    };
    if (inside(m_activeControl))
        m_activeControl = nullptr;
    if (inside(m_mouseCapture))
        m_mouseCapture = nullptr;
}

} // namespace Tarvex
