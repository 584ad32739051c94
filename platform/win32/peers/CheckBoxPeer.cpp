#include "platform/win32/peers/CheckBoxPeer.h"

namespace Tarvex {

TWin32CheckBoxPeer::TWin32CheckBoxPeer(TCheckBox& checkBox, TWin32PeerHost& host, int id)
    : TWin32ControlPeer(checkBox, host, TWindowKind { "BUTTON", BS_AUTOCHECKBOX, 0 }, id)
    , m_checkBox(checkBox)
{
}

// The model's click toggles and then fires OnClick. The window has already
// toggled, so the model is set to the other state first (without showing
// it), and its click then lands on what the window shows.
void TWin32CheckBoxPeer::Command(WORD code)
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

void TWin32CheckBoxPeer::ApplyValue()
{
    if (Echoing())
        return;
    const WPARAM wanted = m_checkBox.Checked() ? BST_CHECKED : BST_UNCHECKED;
    if (static_cast<WPARAM>(Send(BM_GETCHECK)) != wanted)
        Send(BM_SETCHECK, wanted);
}

} // namespace Tarvex
