#pragma once

#include "platform/ui/Panel.h"
#include "platform/win32/peers/ControlPeer.h"

namespace Tarvex {

// A plain window in the button face colour, with the panel's outer bevel
// when it has one. It lies under the controls it holds.
class TWin32PanelPeer final : public TWin32ControlPeer {
public:
    TWin32PanelPeer(TPanel& panel, TWin32PeerHost& host, int id);

protected:
    void ApplyValue() override;
    bool ShowsCaption() const override { return false; }

private:
    TPanel& m_panel;
};

} // namespace Tarvex
