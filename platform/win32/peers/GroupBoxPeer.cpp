#include "platform/win32/peers/GroupBoxPeer.h"

namespace Tarvex {
namespace {

// The system's own procedure is kept in the window's user value, so the
// window needs nothing of ours once it is made.
LRESULT CALLBACK GroupBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) {
        RECT client {};
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    const auto system = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return CallWindowProcA(system, window, message, wParam, lParam);
}

} // namespace

TWin32GroupBoxPeer::TWin32GroupBoxPeer(TGroupBox& groupBox, TWin32PeerHost& host, int id)
    : TWin32ControlPeer(groupBox, host, TWindowKind { "BUTTON", BS_GROUPBOX, 0 }, id)
{
    if (!Window())
        return;
    SetWindowLongPtrA(Window(), GWLP_USERDATA, GetWindowLongPtrA(Window(), GWLP_WNDPROC));
    SetWindowLongPtrA(Window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GroupBoxProc));
}

} // namespace Tarvex
