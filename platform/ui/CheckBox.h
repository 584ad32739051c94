#pragma once

#include "platform/ui/Control.h"

namespace Tarvex {

// Setting Checked from code does not fire OnClick; a click by the user
// toggles it and then fires OnClick.
class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* owner)
        : TWinControl(owner)
    {
        SetTabStop(true);
    }
    bool Checked() const { return m_checked; }
    void SetChecked(bool checked)
    {
        if (checked != m_checked) {
            m_checked = checked;
            Changed();
        }
    }
    void Click() override
    {
        SetChecked(!m_checked);
        TControl::Click();
    }
    // Checked, and the control's own.
    bool ReadProperty(const TResourceProperty& property, TReaderContext& context) override;

private:
    bool m_checked { false };
};

} // namespace Tarvex
