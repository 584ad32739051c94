/*
 * Reads an edit's Text from a resource through SetText, and leaves the other properties to
 * TWinControl.
 */
#include "platform/ui/Edit.h"

#include "platform/ui/resource/ResourceValues.h"

namespace Tarvex {

bool TEdit::ReadProperty(const TResourceProperty& property, TReaderContext& context)
{
    if (!PropertyIs(property, "Text"))
        return TWinControl::ReadProperty(property, context);
    SetText(StringValue(property));
    return true;
}

} // namespace Tarvex
