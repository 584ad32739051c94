/*
 * Shows a panel as a window of its own class, with the bevel kept in the window's extra bytes.
 * ApplyValue turns the model's bevel into an edge value, stores it there and invalidates the
 * window; PanelProc reads it back at the next WM_PAINT. PanelKind registers the class while the
 * base constructor's arguments are built, since no window can be made of an unknown class.
 */
#include "platform/win32/peers/PanelPeer.h"

namespace Tarvex {
namespace {

constexpr const char* PanelClassName = "TarvexPanel";
// The window's one extra value: the edge DrawEdge is to draw, 0 for none.
constexpr int EdgeIndex = 0;

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcA(window, message, wParam, lParam);
    // Needed even with no edge to draw: it marks the window as painted, or WM_PAINT would keep
    // coming.
    PAINTSTRUCT paint {};
    const HDC dc = BeginPaint(window, &paint);
    // Extra bytes start at zero, so a panel painted before its first ApplyValue has no edge.
    if (const auto edge = static_cast<UINT>(GetWindowLongPtrA(window, EdgeIndex))) {
        RECT client {};
        GetClientRect(window, &client);
        DrawEdge(dc, &client, edge, BF_RECT);
    }
    EndPaint(window, &paint);
    return 0;
}

// The class outlives any one form (another form's panels may use it), so
// it is registered once for the process and left registered.
TWindowKind PanelKind()
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA known {};
    known.cbSize = sizeof(known);
    if (!GetClassInfoExA(instance, PanelClassName, &known)) {
        WNDCLASSEXA panelClass {};
        panelClass.cbSize = sizeof(panelClass);
        // The edge follows the border, so a new size must repaint everything, not just the
        // uncovered strip.
        panelClass.style = CS_HREDRAW | CS_VREDRAW;
        panelClass.lpfnWndProc = &PanelProc;
        panelClass.cbWndExtra = sizeof(LONG_PTR);
        panelClass.hInstance = instance;
        panelClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        panelClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        panelClass.lpszClassName = PanelClassName;
        RegisterClassExA(&panelClass);
    }
    return TWindowKind { PanelClassName, 0, 0 };
}

UINT EdgeOf(TBevelCut bevel)
{
    switch (bevel) {
    case TBevelCut::bvRaised:
        return BDR_RAISEDINNER;
    case TBevelCut::bvLowered:
        return BDR_SUNKENOUTER;
    default:
        return 0;
    }
}

} // namespace

TWin32PanelPeer::TWin32PanelPeer(TPanel& panel, TWin32PeerHost& host, int id)
    : TWin32ControlPeer(panel, host, PanelKind(), id)
    , m_panel(panel)
{
}

void TWin32PanelPeer::ApplyValue()
{
    const auto edge = static_cast<LONG_PTR>(EdgeOf(m_panel.BevelOuter()));
    if (GetWindowLongPtrA(Window(), EdgeIndex) == edge)
        return;
    SetWindowLongPtrA(Window(), EdgeIndex, edge);
    InvalidateRect(Window(), nullptr, TRUE);
}

} // namespace Tarvex
