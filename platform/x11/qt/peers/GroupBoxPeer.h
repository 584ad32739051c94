#pragma once

#include "platform/ui/GroupBox.h"
#include "platform/x11/qt/peers/ControlPeer.h"

class QGroupBox;

namespace Tarvex {

// A QGroupBox with the caption as its title.
class TQtGroupBoxPeer final : public TQtControlPeer {
public:
    TQtGroupBoxPeer(TGroupBox& control, TQtPeerHost& host);

protected:
    void ApplyCaption() override;

private:
    QGroupBox* Typed() const;

    TGroupBox& m_groupBox;
};

} // namespace Tarvex
