#include "platform/win32/peers/EditPeer.h"

namespace Tarvex {

TWin32EditPeer::TWin32EditPeer(TEdit& edit, TWin32PeerHost& host, int id)
    : TWin32ControlPeer(edit, host, TWindowKind { "EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE }, id)
    , m_edit(edit)
{
}

void TWin32EditPeer::Command(WORD code)
{
    if (code == EN_CHANGE)
        TakeWindowValue();
}

void TWin32EditPeer::TakeWindowValue()
{
    std::string text = WindowText();
    if (text != m_edit.Text())
        Host().Guarded([&] { m_edit.SetText(std::move(text)); });
}

// Written only when it differs: a rewrite would put the caret back at the
// start while the user types.
void TWin32EditPeer::ApplyValue()
{
    if (!Echoing())
        SetWindowTextIfDifferent(m_edit.Text());
}

} // namespace Tarvex
