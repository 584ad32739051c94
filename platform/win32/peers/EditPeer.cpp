#include "platform/win32/peers/EditPeer.h"

namespace Tarvex {

TEditPeer::TEditPeer(TEdit& edit, TPeerHost& host, int id)
    : TWindowPeer(edit, host, TWindowKind { "EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE }, id)
    , m_edit(edit)
{
}

void TEditPeer::Command(WORD code)
{
    if (code == EN_CHANGE)
        TakeWindowValue();
}

void TEditPeer::TakeWindowValue()
{
    std::string text = WindowText();
    if (text != m_edit.Text())
        Host().Guarded([&] { m_edit.SetText(std::move(text)); });
}

// Written only when it differs: a rewrite would put the caret back at the
// start while the user types.
void TEditPeer::ApplyValue()
{
    if (!Echoing())
        SetWindowTextIfDifferent(m_edit.Text());
}

} // namespace Tarvex
