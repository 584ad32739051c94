#include "platform/Label.h"

#include "platform/ResourceValues.h"

namespace Tarvex {

bool TLabel::ReadProperty(const TResourceProperty& property, TReaderContext& context)
{
    if (PropertyIs(property, "Alignment"))
        SetAlignment(EnumValue<TAlignment>(property,
            { { "taLeftJustify", TAlignment::taLeftJustify }, { "taRightJustify", TAlignment::taRightJustify },
                { "taCenter", TAlignment::taCenter } }));
    else if (PropertyIs(property, "WordWrap"))
        SetWordWrap(BoolValue(property));
    else if (PropertyIs(property, "AutoSize"))
        SetAutoSize(BoolValue(property));
    else if (PropertyIs(property, "Transparent"))
        BoolValue(property);
    else
        return TControl::ReadProperty(property, context);
    return true;
}

} // namespace Tarvex
