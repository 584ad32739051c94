/*
 * The common part of the peers: it creates a control's child window, brings it in line with the
 * model and supplies its colours. A property change goes to the host, and Apply then compares the
 * window with the model and writes the differences. Place, visibility and enabled state are worked
 * out by walking up the control's parents, because the windows themselves are not nested.
 */
#include "platform/win32/peers/ControlPeer.h"

#include <algorithm>

namespace Tarvex {

// The walk stops at the control without a parent, whose own offset is left out. A control at 10,
// 20 inside a panel at 5, 30 lands at 15, 50.
TRect PlaceInForm(const TControl& control)
{
    int left = 0;
    int top = 0;
    for (const TControl* up = &control; up->Parent(); up = up->Parent()) {
        left += up->Left();
        top += up->Top();
    }
    return TRect { left, top, left + control.Width(), top + control.Height() };
}

// The windows are siblings, so what a container's state means for the
// controls inside it has to be spelled out on each of them.
bool ShownInForm(const TControl& control)
{
    for (const TControl* up = &control; up->Parent(); up = up->Parent()) {
        if (!up->Visible())
            return false;
    }
    return true;
}

bool EnabledInForm(const TControl& control)
{
    for (const TControl* up = &control; up->Parent(); up = up->Parent()) {
        if (!up->Enabled())
            return false;
    }
    return true;
}

COLORREF ColorRef(TColor color) { return RGB(RedOf(color), GreenOf(color), BlueOf(color)); }

// The window starts hidden and with no size; the first Apply places and shows it. For a child
// window the menu argument carries its identifier.
TWin32ControlPeer::TWin32ControlPeer(TControl& control, TWin32PeerHost& host, const TWindowKind& kind, int id)
    : m_control(control)
    , m_host(host)
    , m_window(CreateWindowExA(kind.ExStyle, kind.ClassName, "",
          kind.Style | WS_CHILD | WS_CLIPSIBLINGS | (control.TabStop() ? WS_TABSTOP : 0), 0, 0, 0, 0, host.FormWindow(),
          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr))
{
    m_control.SetPeer(this);
}

TWin32ControlPeer::~TWin32ControlPeer()
{
    // Another peer may have taken over the control, and its registration must stay. The model is
    // detached before m_window destroys the window.
    if (m_control.Peer() == this)
        m_control.SetPeer(nullptr);
}

void TWin32ControlPeer::PropertiesChanged(TControl&) { m_host.Changed(m_control); }

void TWin32ControlPeer::Apply()
{
    const HWND window = m_window.get();
    if (!window)
        return;
    ApplyPlace();
    const bool enabled = EnabledInForm(m_control);
    if ((IsWindowEnabled(window) != FALSE) != enabled)
        EnableWindow(window, enabled);
    // A null font leaves the window with the one it has.
    const HFONT font = m_host.FontFor(m_control.Font());
    if (font && reinterpret_cast<HFONT>(Send(WM_GETFONT)) != font)
        Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    // The ink is not part of the font: the window asks for it when it paints.
    if (m_control.Font().Color != m_ink) {
        m_ink = m_control.Font().Color;
        InvalidateRect(window, nullptr, TRUE);
    }
    if (ShowsCaption())
        SetWindowTextIfDifferent(m_control.Caption());
    ApplyValue();
    // Last, so that a window comes into view already in its final state.
    const bool shown = ShownInForm(m_control);
    // The window's own style bit is read because IsWindowVisible also depends on the parent: under
    // a hidden form it would report every child as hidden.
    if (((GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0) != shown)
        ShowWindow(window, shown ? SW_SHOWNA : SW_HIDE);
}

void TWin32ControlPeer::ApplyPlace()
{
    TRect place = PlaceInForm(m_control);
    // The bottom edge is replaced before the comparison, so m_placed holds the window's real
    // extent, including a combo box's list.
    place.Bottom = place.Top + WindowHeight(place.Height());
    if (place == m_placed)
        return;
    m_placed = place;
    SetWindowPos(m_window.get(), nullptr, place.Left, place.Top, std::max(0, place.Width()),
        std::max(0, place.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
}

HBRUSH TWin32ControlPeer::Colors(HDC dc, UINT message)
{
    // Edits and lists get the window background, everything else the button face. A disabled or
    // read-only edit asks with WM_CTLCOLORSTATIC and so gets the button face too.
    const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    const int background = field ? COLOR_WINDOW : COLOR_BTNFACE;
    const bool enabled = IsWindowEnabled(m_window.get()) != FALSE;
    SetTextColor(dc, enabled ? ColorRef(m_control.Font().Color) : GetSysColor(COLOR_GRAYTEXT));
    SetBkColor(dc, GetSysColor(background));
    return GetSysColorBrush(background);
}

std::string TWin32ControlPeer::WindowText() const
{
    const int length = GetWindowTextLengthA(m_window.get());
    if (length <= 0)
        return {};
    // One extra byte for the terminating zero. The reported length may exceed the real one, so the
    // text is then cut to what was copied.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(m_window.get(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::clamp(copied, 0, length)));
    return text;
}

void TWin32ControlPeer::SetWindowTextIfDifferent(const std::string& text)
{
    // Rewriting the same text would move an edit's caret to the start and send needless change
    // notifications.
    if (WindowText() != text)
        SetWindowTextA(m_window.get(), text.c_str());
}

LRESULT TWin32ControlPeer::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return SendMessageA(m_window.get(), message, wParam, lParam);
}

} // namespace Tarvex
