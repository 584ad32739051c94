#pragma once

#include "platform/ui/ComboBox.h"
#include "platform/x11/qt/peers/ControlPeer.h"

#include <string>
#include <vector>

class QComboBox;

namespace Tarvex {

// A QComboBox with the model's items: a drop-down list for
// csDropDownList, editable for the other styles.
class TQtComboBoxPeer final : public TQtControlPeer {
public:
    TQtComboBoxPeer(TComboBox& control, TQtPeerHost& host);

protected:
    bool TakesFocus() const override { return true; }
    void ApplyValue() override;

private:
    QComboBox* Typed() const;

    std::vector<std::string> m_items;
    TComboBox& m_comboBox;
};

} // namespace Tarvex
