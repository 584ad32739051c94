#pragma once

#include "platform/ui/Panel.h"
#include "platform/x11/qt/peers/ControlPeer.h"

class QFrame;

namespace Tarvex {

// A plain container filled with the window colour (so that the rain
// behind never shows through), framed as its outer bevel says.
class TQtPanelPeer final : public TQtControlPeer {
public:
    TQtPanelPeer(TPanel& control, TQtPeerHost& host);

protected:
    void ApplyValue() override;

private:
    QFrame* Typed() const;

    TPanel& m_panel;
};

} // namespace Tarvex
