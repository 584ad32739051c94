#include "platform/win32/FormWindow.h"

#include "platform/ui/Application.h"
#include "platform/win32/Screen.h"
#include "platform/win32/SurfacePainter.h"
#include "platform/win32/peers/ControlPeers.h"
#include "platform/win32/peers/PeerKeys.h"

#include <algorithm>
#include <exception>

namespace Tarvex {

namespace {

TShiftState MouseShift(WPARAM keys)
{
    TShiftState shift = 0;
    if (keys & MK_SHIFT)
        shift |= ssShift;
    if (keys & MK_CONTROL)
        shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    if (keys & MK_LBUTTON)
        shift |= ssLeft;
    if (keys & MK_RBUTTON)
        shift |= ssRight;
    if (keys & MK_MBUTTON)
        shift |= ssMiddle;
    return shift;
}

} // namespace

// Nothing may unwind through the system's frames: an error that escapes a
// handler goes to the application's report, as one escaping the loop does.
LRESULT CALLBACK TWin32FormWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* record = static_cast<TWin32FormWindow*>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
        record->m_window.reset(window);
        SetPropA(window, RecordProperty, record);
    }
    auto* record = static_cast<TWin32FormWindow*>(GetPropA(window, RecordProperty));
    if (record == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    try {
        return record->Message(window, message, wParam, lParam);
    } catch (...) {
        if (TApplication* application = record->m_form.Application())
            application->HandleException(std::current_exception());
        return 0;
    }
}

LRESULT TWin32FormWindow::Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_ERASEBKGND:
        // The surface covers the client area; painting it is all there is.
        return 1;
    case WM_GETMINMAXINFO:
        if (FullScreenMaximize(*reinterpret_cast<MINMAXINFO*>(lParam)))
            return 0;
        break;
    case WM_WINDOWPOSCHANGING:
        KeepOverDesktop(*reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_DISPLAYCHANGE:
        CoverDesktop();
        break;
    case WM_TIMER:
        if (wParam == DesktopTimer) {
            CoverDesktop();
            return 0;
        }
        break;
    case WM_NCDESTROY:
        Gone();
        return DefWindowProcA(window, message, wParam, lParam);
    }

    if (m_controls) {
        LRESULT result = 0;
        if (m_controls->HandleMessage(message, wParam, lParam, result))
            return result;
    }

    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        Mouse(window, message, wParam, lParam);
        return 0;
    case WM_KEYDOWN:
        m_form.InputKeyDown(static_cast<std::uint16_t>(wParam), CurrentShiftState());
        return 0;
    case WM_SYSKEYDOWN:
        // Then on to the default procedure: Alt+F4 and the system menu
        // keep working.
        m_form.InputKeyDown(static_cast<std::uint16_t>(wParam), CurrentShiftState());
        break;
    case WM_CHAR:
        m_form.InputKeyPress(static_cast<char>(wParam));
        return 0;
    case WM_CLOSE:
        m_form.Close();
        return 0;
    case WM_SIZE:
    case WM_MOVE:
        FollowSystem();
        break;
    }
    m_form.WndProc(message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

void TWin32FormWindow::Paint(HWND window)
{
    PAINTSTRUCT paint {};
    if (const HDC dc = BeginPaint(window, &paint))
        PaintSurface(dc, m_form.Canvas().Surface(), paint.rcPaint, m_form.Color());
    EndPaint(window, &paint);
}

// The mouse is held for the window from a press to the release of the last
// button, as the form holds it for the control that was pressed.
void TWin32FormWindow::Mouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    const TShiftState shift = MouseShift(wParam);
    const auto press = [&](TMouseButton button) {
        SetCapture(window);
        m_form.InputMouseDown(button, shift, x, y);
    };
    const auto release = [&](TMouseButton button) {
        if ((wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0 && GetCapture() == window)
            ReleaseCapture();
        m_form.InputMouseUp(button, shift, x, y);
    };
    switch (message) {
    case WM_MOUSEMOVE:
        m_form.InputMouseMove(shift, x, y);
        break;
    case WM_LBUTTONDOWN:
        press(TMouseButton::mbLeft);
        break;
    case WM_RBUTTONDOWN:
        press(TMouseButton::mbRight);
        break;
    case WM_MBUTTONDOWN:
        press(TMouseButton::mbMiddle);
        break;
    case WM_LBUTTONUP:
        release(TMouseButton::mbLeft);
        break;
    case WM_RBUTTONUP:
        release(TMouseButton::mbRight);
        break;
    case WM_MBUTTONUP:
        release(TMouseButton::mbMiddle);
        break;
    }
}

bool TWin32FormWindow::FullScreen() const { return m_form.BorderStyle() == TFormBorderStyle::bsNone && !IsChild(); }

// A borderless form maximises over the whole desktop, every monitor and the
// taskbar included, where the system would keep a framed window to the work
// area of one monitor.
bool TWin32FormWindow::FullScreenMaximize(MINMAXINFO& info) const
{
    if (!FullScreen())
        return false;
    const TRect desktop = VirtualScreenRect();
    info.ptMaxPosition = POINT { desktop.Left, desktop.Top };
    info.ptMaxSize = POINT { desktop.Width(), desktop.Height() };
    info.ptMaxTrackSize.x = std::max<LONG>(info.ptMaxTrackSize.x, desktop.Width());
    info.ptMaxTrackSize.y = std::max<LONG>(info.ptMaxTrackSize.y, desktop.Height());
    return true;
}

// The maximised place WM_GETMINMAXINFO gives is the primary monitor's in
// the system's eyes, and Windows adjusts it for the monitor the window ends
// up on; after a change of monitors it also puts maximised windows back on
// one. Whatever the system decides, a full-screen window that is maximised
// stays over the whole desktop.
void TWin32FormWindow::KeepOverDesktop(WINDOWPOS& position) const
{
    const HWND window = m_window.get();
    if (window == nullptr || (position.flags & SWP_NOSIZE) != 0 || !FullScreen() || !IsZoomed(window))
        return;
    const TRect desktop = VirtualScreenRect();
    position.x = desktop.Left;
    position.y = desktop.Top;
    position.cx = desktop.Width();
    position.cy = desktop.Height();
    position.flags &= ~static_cast<UINT>(SWP_NOMOVE);
}

// Monitors came, went or changed size: a maximised full-screen window
// covers the new desktop (and the form follows it through WM_SIZE and
// WM_MOVE, its canvas, and the rain's grid with it). Windows says so with
// WM_DISPLAYCHANGE; Wine 8 tells no program when the X server's outputs
// change, so the desktop timer asks as well, once a second.
void TWin32FormWindow::CoverDesktop()
{
    const HWND window = m_window.get();
    if (window == nullptr || !FullScreen() || !IsZoomed(window))
        return;
    const TRect desktop = VirtualScreenRect();
    RECT outer {};
    if (GetWindowRect(window, &outer) && TRect { outer.left, outer.top, outer.right, outer.bottom } == desktop)
        return;
    SetWindowPos(
        window, nullptr, desktop.Left, desktop.Top, desktop.Width(), desktop.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Runs while the window is shown full screen; each tick is one look at the
// desktop's rectangle.
void TWin32FormWindow::WatchDesktop()
{
    const HWND window = m_window.get();
    if (window == nullptr)
        return;
    const bool watch = FullScreen() && IsWindowVisible(window) && IsZoomed(window);
    if (watch == m_watchingDesktop)
        return;
    m_watchingDesktop = watch;
    if (watch)
        SetTimer(window, DesktopTimer, DesktopCheckMs, nullptr);
    else
        KillTimer(window, DesktopTimer);
}

} // namespace Tarvex
