/*
 * Takes Checked from a form resource through SetChecked, so loading fires no OnClick, and leaves
 * other names to TWinControl.
 */
#include "platform/ui/CheckBox.h"

#include "platform/ui/resource/ResourceValues.h"

namespace Tarvex {

bool TCheckBox::ReadProperty(const TResourceProperty& property, TReaderContext& context)
{
    if (!PropertyIs(property, "Checked"))
        return TWinControl::ReadProperty(property, context);
    SetChecked(BoolValue(property));
    return true;
}

} // namespace Tarvex
