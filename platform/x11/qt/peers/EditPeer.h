#pragma once

#include "platform/ui/Edit.h"
#include "platform/x11/qt/peers/ControlPeer.h"

class QLineEdit;

namespace Tarvex {

// A QLineEdit; the text goes back into the model as it is typed.
class TQtEditPeer final : public TQtControlPeer {
public:
    TQtEditPeer(TEdit& control, TQtPeerHost& host);

    void TakeWidgetValue() override;

protected:
    bool TakesFocus() const override { return true; }
    void ApplyValue() override;

private:
    QLineEdit* Typed() const;

    TEdit& m_edit;
};

} // namespace Tarvex
