/*
 * Shows a TButton as a system push button and passes its clicks to the model, under Guarded so
 * that no exception reaches the system.
 */
#include "platform/win32/peers/ButtonPeer.h"

namespace Tarvex {
namespace {

DWORD ButtonStyle(const TButton& button) { return button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }

} // namespace

TWin32ButtonPeer::TWin32ButtonPeer(TButton& button, TWin32PeerHost& host, int id)
    : TWin32ControlPeer(button, host, TWindowKind { "BUTTON", ButtonStyle(button), 0 }, id)
    , m_button(button)
{
}

void TWin32ButtonPeer::Command(WORD code)
{
    if (code == BN_CLICKED)
        Host().Guarded([this] { m_button.Click(); });
}

void TWin32ButtonPeer::ApplyValue()
{
    const DWORD wanted = ButtonStyle(m_button);
    // Only the type bits are compared; the window's other style bits would never match.
    if ((static_cast<DWORD>(GetWindowLongPtrA(Window(), GWL_STYLE)) & BS_TYPEMASK) != wanted)
        Send(BM_SETSTYLE, wanted, TRUE);
}

} // namespace Tarvex
