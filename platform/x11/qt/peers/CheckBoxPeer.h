#pragma once

#include "platform/ui/CheckBox.h"
#include "platform/x11/qt/peers/ControlPeer.h"

class QCheckBox;

namespace Tarvex {

// A QCheckBox; the user's toggle is the model's click.
class TQtCheckBoxPeer final : public TQtControlPeer {
public:
    TQtCheckBoxPeer(TCheckBox& control, TQtPeerHost& host);

protected:
    bool TakesFocus() const override { return true; }
    void ApplyCaption() override;
    void ApplyValue() override;

private:
    QCheckBox* Typed() const;

    TCheckBox& m_checkBox;
};

} // namespace Tarvex
