#pragma once

#include "platform/core/AsciiText.h"
#include "platform/gfx/Color.h"
#include "platform/ui/resource/FormResource.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tarvex {

// Reading one property's value in a ReadProperty override. Each raises
// EResourceError naming the property when the value is of another kind;
// the reader adds the line.

// Whether the property has this name (ASCII case-insensitive).
inline bool PropertyIs(const TResourceProperty& property, std::string_view name)
{
    return EqualsIgnoreCase(property.Name, name);
}

[[noreturn]] void InvalidPropertyValue(const TResourceProperty& property);

int IntValue(const TResourceProperty& property);
bool BoolValue(const TResourceProperty& property);
const std::string& StringValue(const TResourceProperty& property);
const std::string& IdentifierValue(const TResourceProperty& property);
// Names may be written either way.
std::string IdentifierOrStringValue(const TResourceProperty& property);
const std::vector<std::string>& SetValue(const TResourceProperty& property);
const std::vector<std::string>& StringListValue(const TResourceProperty& property);

// An identifier (clBlack, clWindowText, ...) or an integer stored in the
// resource's 0x00BBGGRR order, as 0xRRGGBB.
TColor ColorValue(const TResourceProperty& property);

// An enumeration member by its identifier (ASCII case-insensitive).
template <typename E>
E EnumValue(const TResourceProperty& property, std::initializer_list<std::pair<std::string_view, E>> members)
{
    const std::string& name = IdentifierValue(property);
    for (const auto& [memberName, value] : members) {
        if (EqualsIgnoreCase(memberName, name))
            return value;
    }
    InvalidPropertyValue(property);
}

} // namespace Tarvex
