#pragma once

#include "platform/ui/Edit.h"
#include "platform/win32/peers/ControlPeer.h"

namespace Tarvex {

// A one-line edit that scrolls sideways. What the user types is the
// window's to handle; the model follows each change of the text.
class TWin32EditPeer final : public TWin32ControlPeer {
public:
    TWin32EditPeer(TEdit& edit, TWin32PeerHost& host, int id);

    void Command(WORD code) override;
    void TakeWindowValue() override;

protected:
    void ApplyValue() override;
    bool ShowsCaption() const override { return false; }

private:
    TEdit& m_edit;
};

} // namespace Tarvex
