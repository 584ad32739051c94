/*
 * Reads a panel's BevelOuter from its resource through the setter, which also calls Changed, and
 * hands other property names to TWinControl.
 */
#include "platform/ui/Panel.h"

#include "platform/ui/resource/ResourceValues.h"

namespace Tarvex {

bool TPanel::ReadProperty(const TResourceProperty& property, TReaderContext& context)
{
    if (!PropertyIs(property, "BevelOuter"))
        return TWinControl::ReadProperty(property, context);
    SetBevelOuter(EnumValue<TBevelCut>(property,
        { { "bvNone", TBevelCut::bvNone }, { "bvLowered", TBevelCut::bvLowered }, { "bvRaised", TBevelCut::bvRaised },
            { "bvSpace", TBevelCut::bvSpace } }));
    return true;
}

} // namespace Tarvex
