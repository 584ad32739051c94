#pragma once

#include "platform/ui/Button.h"
#include "platform/x11/qt/peers/ControlPeer.h"

class QPushButton;

namespace Tarvex {

// A QPushButton; a click by mouse is the model's click (keys are the
// form's: Enter and Space reach the model as dialog keys).
class TQtButtonPeer final : public TQtControlPeer {
public:
    TQtButtonPeer(TButton& control, TQtPeerHost& host);

protected:
    bool TakesFocus() const override { return true; }
    void ApplyCaption() override;
    void ApplyValue() override;

private:
    QPushButton* Typed() const;

    TButton& m_button;
};

} // namespace Tarvex
