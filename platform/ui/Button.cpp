/*
 * Reads a button's own properties from a form resource and leaves the rest to TWinControl;
 * ModalResult is parsed only so that a value of the wrong kind still raises EResourceError.
 */
#include "platform/ui/Button.h"

#include "platform/ui/resource/ResourceValues.h"

namespace Tarvex {

bool TButton::ReadProperty(const TResourceProperty& property, TReaderContext& context)
{
    if (PropertyIs(property, "Cancel"))
        SetCancel(BoolValue(property));
    else if (PropertyIs(property, "Default"))
        SetDefault(BoolValue(property));
    else if (PropertyIs(property, "ModalResult"))
        IntValue(property);
    else
        return TWinControl::ReadProperty(property, context);
    return true;
}

} // namespace Tarvex
