#include "platform/win32/peers/CheckBoxPeer.h"

namespace Tarvex {

TCheckBoxPeer::TCheckBoxPeer(TCheckBox& checkBox, TPeerHost& host, int id)
    : TWindowPeer(checkBox, host, TWindowKind { "BUTTON", BS_AUTOCHECKBOX, 0 }, id)
    , m_checkBox(checkBox)
{
}

// The model's click toggles and then fires OnClick. The window has already
// toggled, so the model is set to the other state first (without showing
// it), and its click then lands on what the window shows.
void TCheckBoxPeer::Command(WORD code)
{
    if (code != BN_CLICKED)
        return;
    const bool shown = Send(BM_GETCHECK) == BST_CHECKED;
    {
        const TEcho echo(*this);
        m_checkBox.SetChecked(!shown);
    }
    Host().Guarded([this] { m_checkBox.Click(); });
}

void TCheckBoxPeer::ApplyValue()
{
    if (Echoing())
        return;
    const WPARAM wanted = m_checkBox.Checked() ? BST_CHECKED : BST_UNCHECKED;
    if (static_cast<WPARAM>(Send(BM_GETCHECK)) != wanted)
        Send(BM_SETCHECK, wanted);
}

} // namespace Tarvex
