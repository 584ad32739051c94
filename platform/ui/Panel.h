/*
 * A windowed control that adds one property to TWinControl, an outer bevel that starts as
 * bvRaised; setting it calls Changed even when the value stays the same.
 */
#pragma once

#include "platform/ui/Control.h"

namespace Tarvex {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner)
        : TWinControl(owner)
    {
    }
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut bevel)
    {
        m_bevelOuter = bevel;
        Changed();
    }
    // BevelOuter, and the control's own.
    bool ReadProperty(const TResourceProperty& property, TReaderContext& context) override;

private:
    TBevelCut m_bevelOuter { TBevelCut::bvRaised };
};

} // namespace Tarvex
