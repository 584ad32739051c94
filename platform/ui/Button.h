#pragma once

#include "platform/ui/Control.h"

namespace Tarvex {

// A push button. A Cancel button is clicked by Escape anywhere in its form;
// a Default button by Enter unless another button has the focus.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner)
        : TWinControl(owner)
    {
        SetTabStop(true);
    }
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool cancel) { m_cancel = cancel; }
    bool Default() const { return m_default; }
    void SetDefault(bool isDefault) { m_default = isDefault; }
    // Cancel, Default, ModalResult (ignored: no form here runs modally),
    // and the control's own.
    bool ReadProperty(const TResourceProperty& property, TReaderContext& context) override;

private:
    bool m_cancel { false };
    bool m_default { false };
};

} // namespace Tarvex
