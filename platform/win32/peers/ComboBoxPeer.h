#pragma once

#include "platform/ui/ComboBox.h"
#include "platform/win32/peers/ControlPeer.h"

#include <string>
#include <vector>

namespace Tarvex {

// A combo box with the model's items in the model's order (the model does
// its own sorting) and its selection; the list drops down several items.
class TWin32ComboBoxPeer final : public TWin32ControlPeer {
public:
    TWin32ComboBoxPeer(TComboBox& comboBox, TWin32PeerHost& host, int id);

    void Command(WORD code) override;

protected:
    void ApplyValue() override;
    int WindowHeight(int height) const override;
    bool ShowsCaption() const override { return false; }

private:
    TComboBox& m_comboBox;
    // What the list holds, to tell a change of the items without asking
    // the window for each.
    std::vector<std::string> m_items;
};

} // namespace Tarvex
