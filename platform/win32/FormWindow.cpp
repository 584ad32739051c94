#include "platform/win32/FormWindow.h"

#include "platform/core/Exception.h"
#include "platform/core/FlagScope.h"
#include "platform/gfx/Surface.h"
#include "platform/win32/SurfacePainter.h"
#include "platform/win32/peers/ControlPeers.h"

#include <utility>

namespace Tarvex {

namespace {

constexpr DWORD StateBits = WS_MAXIMIZE | WS_MINIMIZE;
// The frame's own bits: the style the border asks for, without the
// state and enabled bits, which have calls of their own.
constexpr DWORD FrameBits = FormStyleBits & ~(StateBits | WS_DISABLED);
constexpr DWORD FrameExBits = FormExStyleBits & ~WS_EX_TOPMOST;

// Styles are 32 bits wide whatever the pointer size.
DWORD StyleOf(HWND window, int index) { return static_cast<DWORD>(GetWindowLongPtrA(window, index)); }

void SetStyleBits(HWND window, int index, DWORD mask, DWORD bits)
{
    SetWindowLongPtrA(window, index, static_cast<LONG_PTR>((StyleOf(window, index) & ~mask) | (bits & mask)));
}

// The window's outer rectangle where its bounds are measured: on the
// screen, or in a parent's client area.
TRect OuterRect(HWND window)
{
    RECT rect {};
    GetWindowRect(window, &rect);
    if (StyleOf(window, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return TRect { rect.left, rect.top, rect.right, rect.bottom };
}

} // namespace

TWin32FormWindow::TWin32FormWindow(TForm& form, HWND owner)
    : m_form(form)
{
    m_applied = Desired();
    const TRect& bounds = m_applied.Bounds;
    {
        // The window's first sizes are the model's; nothing to follow back.
        const TFlagScope creating(m_syncing);
        // The procedure takes the window from here on its first message.
        const HWND window = CreateWindowExA(m_applied.Style.ExStyle, ClassName, m_applied.Caption.c_str(),
            m_applied.Style.Style | WS_CLIPCHILDREN, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(), owner,
            nullptr, GetModuleHandleA(nullptr), this);
        if (window == nullptr)
            throw Exception("Error creating window");
    }
    if (form.Position() == TPosition::poScreenCenter) {
        const TFlagScope writing(m_syncing);
        form.SetLeft(bounds.Left);
        form.SetTop(bounds.Top);
    }
    try {
        m_controls = std::make_unique<TWin32ControlPeers>(form, m_window.get());
    } catch (...) {
        // The window outlives the rest of a record that is not made; it
        // must not find it on its way out.
        RemovePropA(m_window.get(), RecordProperty);
        throw;
    }
    form.SetPeer(this);
}

TWin32FormWindow::~TWin32FormWindow()
{
    if (m_form.Peer() == this)
        m_form.SetPeer(nullptr);
    m_controls.reset();
    // Without the property the procedure leaves the last messages of the
    // window to the default procedure.
    if (m_window)
        RemovePropA(m_window.get(), RecordProperty);
}

TWin32FormWindow* TWin32FormWindow::Containing(HWND window)
{
    const HWND desktop = GetDesktopWindow();
    for (HWND up = window; up != nullptr && up != desktop; up = GetAncestor(up, GA_PARENT)) {
        if (auto* record = static_cast<TWin32FormWindow*>(GetPropA(up, RecordProperty)))
            return record;
    }
    return nullptr;
}

bool TWin32FormWindow::IsChild() const { return m_window && (StyleOf(m_window.get(), GWL_STYLE) & WS_CHILD) != 0; }

TWin32FormWindow::TPlacement TWin32FormWindow::Desired() const
{
    TPlacement placement;
    placement.Style = FormWindowStyle(m_form);
    placement.Caption = m_form.Caption();
    placement.Visible = m_form.Visible();
    const TRect normal = m_form.NormalBounds();
    int left = normal.Left;
    int top = normal.Top;
    // Centred until first shown, as the class library places such a form
    // when it shows it; after that the form stays where it was put.
    if (m_form.Position() == TPosition::poScreenCenter && !m_shown && !IsChild()) {
        left = (GetSystemMetrics(SM_CXSCREEN) - normal.Width()) / 2;
        top = (GetSystemMetrics(SM_CYSCREEN) - normal.Height()) / 2;
    }
    placement.Bounds = TRect { left, top, left + normal.Width(), top + normal.Height() };
    return placement;
}

void TWin32FormWindow::PropertiesChanged(TControl&)
{
    if (!m_syncing)
        Apply();
}

void TWin32FormWindow::Apply()
{
    const HWND window = m_window.get();
    if (window == nullptr)
        return;
    {
        const TFlagScope applying(m_syncing);
        const TPlacement want = Desired();
        const TPlacement had = std::exchange(m_applied, want);

        if (want.Caption != had.Caption)
            SetWindowTextA(window, want.Caption.c_str());
        const bool child = IsChild();
        if (!child)
            ApplyFrame(want, had);
        const bool normal = child || (want.Style.Style & StateBits) == 0;
        const bool restored = (had.Style.Style & StateBits) != 0 && normal;
        if (normal && (want.Bounds != had.Bounds || restored)) {
            const TRect& bounds = want.Bounds;
            SetWindowPos(window, nullptr, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
                SWP_NOZORDER | SWP_NOACTIVATE);
            if (bounds.Left != m_form.Left() || bounds.Top != m_form.Top()) {
                m_form.SetLeft(bounds.Left);
                m_form.SetTop(bounds.Top);
            }
        }
        // While the resource is read the flag is only recorded; the form shows
        // itself through the host when it is shown for real.
        if (want.Visible != had.Visible && !m_form.Loading())
            Show(want.Visible);
    }
    // Maximising or a new frame puts the window where the system decides.
    FollowSystem();
}

void TWin32FormWindow::ApplyFrame(const TPlacement& want, const TPlacement& had)
{
    const HWND window = m_window.get();
    const DWORD style = want.Style.Style;
    const DWORD exStyle = want.Style.ExStyle;
    if (((style ^ had.Style.Style) & FrameBits) != 0 || ((exStyle ^ had.Style.ExStyle) & FrameExBits) != 0) {
        SetStyleBits(window, GWL_STYLE, FrameBits, style);
        SetStyleBits(window, GWL_EXSTYLE, FrameExBits, exStyle);
        SetWindowPos(
            window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The topmost bit is the z-order's, and only SetWindowPos moves it.
    if (((exStyle ^ had.Style.ExStyle) & WS_EX_TOPMOST) != 0) {
        SetWindowPos(window, (exStyle & WS_EX_TOPMOST) != 0 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
            SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    if (((style ^ had.Style.Style) & WS_DISABLED) != 0)
        EnableWindow(window, (style & WS_DISABLED) == 0);
    if (((style ^ had.Style.Style) & StateBits) != 0) {
        if (IsWindowVisible(window)) {
            ShowWindow(window,
                (style & WS_MAXIMIZE) != 0       ? SW_SHOWMAXIMIZED
                    : (style & WS_MINIMIZE) != 0 ? SW_SHOWMINIMIZED
                                                 : SW_RESTORE);
        } else {
            // A hidden window takes the state when it is shown (Show); the
            // bits say which until then.
            SetStyleBits(window, GWL_STYLE, StateBits, style);
        }
    }
}

void TWin32FormWindow::Show(bool visible)
{
    const HWND window = m_window.get();
    m_applied.Visible = visible;
    if (window == nullptr)
        return;
    if (!visible) {
        ShowWindow(window, SW_HIDE);
        WatchDesktop();
        return;
    }
    int command = SW_SHOWNORMAL;
    if (!IsChild() && m_form.WindowState() == TWindowState::wsMaximized)
        command = SW_SHOWMAXIMIZED;
    else if (!IsChild() && m_form.WindowState() == TWindowState::wsMinimized)
        command = SW_SHOWMINIMIZED;
    ShowWindow(window, command);
    UpdateWindow(window);
    m_shown = true;
    FollowSystem();
}

// The system resized or moved the window (maximising it, a user's drag, a
// new parent): the model follows, state first and then the outer rectangle,
// so that Left, Top, Width, Height and the canvas are what is seen in every
// state. A minimised window's rectangle is the system's parking place, not
// the form's, so the model keeps its bounds then.
void TWin32FormWindow::FollowSystem()
{
    const HWND window = m_window.get();
    if (m_syncing || window == nullptr)
        return;
    // A hidden window takes its state's place only when it is shown.
    if (!IsWindowVisible(window) && !IsChild())
        return;
    const TFlagScope following(m_syncing);
    const bool iconic = IsIconic(window) != FALSE;
    if (!IsChild()) {
        const TWindowState state = IsZoomed(window) ? TWindowState::wsMaximized
            : iconic                                ? TWindowState::wsMinimized
                                                    : TWindowState::wsNormal;
        if (state != m_form.WindowState())
            m_form.SetWindowState(state);
    }
    if (!iconic) {
        const TRect outer = OuterRect(window);
        if (outer != m_form.BoundsRect())
            m_form.SetBounds(outer.Left, outer.Top, outer.Width(), outer.Height());
    }
    m_applied = Desired();
    m_applied.Visible = IsWindowVisible(window) != FALSE;
    WatchDesktop();
}

// Taken away by the system, not by us: the parent of a preview closes and
// its children go with it. A form that was seen then closes, as the
// system's own savers end when their window is destroyed.
void TWin32FormWindow::Gone()
{
    const HWND window = m_window.release();
    RemovePropA(window, RecordProperty);
    m_controls.reset();
    if (m_shown)
        m_form.Close();
}

// Drawn straight onto the window, area by area, rather than marked for
// WM_PAINT: only the changed areas travel, and a frame costs the system no
// update region. A window out of sight is skipped; coming into sight, it
// is painted whole through WM_PAINT.
void TWin32FormWindow::PresentDamage()
{
    TSurface& surface = m_form.Canvas().Surface();
    m_changes.Take(m_damage);
    const HWND window = m_window.get();
    if (m_damage.empty() || window == nullptr || !IsWindowVisible(window) || IsIconic(window))
        return;
    const TWindowDc dc(TWindowDcHandle { window, GetDCEx(window, nullptr, DCX_CLIPCHILDREN | DCX_CLIPSIBLINGS) });
    if (!dc) {
        InvalidateRect(window, nullptr, FALSE);
        return;
    }
    for (const TRect& area : m_damage)
        PaintSurface(dc.get().Dc, surface, RECT { area.Left, area.Top, area.Right, area.Bottom }, m_form.Color());
}

bool TWin32FormWindow::PreTranslate(const MSG& message) { return m_controls && m_controls->PreTranslate(message); }

} // namespace Tarvex
