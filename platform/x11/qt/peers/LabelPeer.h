#pragma once

#include "platform/ui/Label.h"
#include "platform/x11/qt/peers/ControlPeer.h"

class QLabel;

namespace Tarvex {

// A QLabel in the model's font and ink; a click on it is the model's
// click (a link label: OnClick and the pointing hand).
class TQtLabelPeer final : public TQtControlPeer {
public:
    TQtLabelPeer(TLabel& control, TQtPeerHost& host);

    void Clicked() override;

protected:
    void ApplyCaption() override;
    void ApplyValue() override;

private:
    QLabel* Typed() const;

    TLabel& m_label;
};

} // namespace Tarvex
