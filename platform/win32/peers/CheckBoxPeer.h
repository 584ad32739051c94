#pragma once

#include "platform/ui/CheckBox.h"
#include "platform/win32/peers/ControlPeer.h"

namespace Tarvex {

// A check box that checks itself when clicked; the model is then brought
// to what it shows and told of the click once.
class TWin32CheckBoxPeer final : public TWin32ControlPeer {
public:
    TWin32CheckBoxPeer(TCheckBox& checkBox, TWin32PeerHost& host, int id);

    void Command(WORD code) override;

protected:
    void ApplyValue() override;

private:
    TCheckBox& m_checkBox;
};

} // namespace Tarvex
