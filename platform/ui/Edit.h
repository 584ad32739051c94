/*
 * Keeps the text of an edit, a tab stop from the start. SetText calls Changed even when the new
 * text equals the old one.
 */
#pragma once

#include "platform/ui/Control.h"

#include <string>

namespace Tarvex {

class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner)
        : TWinControl(owner)
    {
        SetTabStop(true);
    }
    const std::string& Text() const { return m_text; }
    void SetText(std::string text)
    {
        m_text = std::move(text);
        Changed();
    }
    // Text, and the control's own.
    bool ReadProperty(const TResourceProperty& property, TReaderContext& context) override;

private:
    std::string m_text;
};

} // namespace Tarvex
