#pragma once

#include "settings/SettingsRecord.h"

#include <cstdint>
#include <string>
#include <variant>

namespace Tarvex {
class TRegistry;
}

namespace Tarvex::Settings {

// One value of the record as the program holds it, in the C++ type of its
// kind: an integer, a Boolean or a string.
using TRecordValue = std::variant<std::int32_t, bool, std::string>;

// Reads a setting from the registry's current key by its kind. A missing or
// wrongly typed value raises the registry's error, as the kind's read does.
TRecordValue ReadSetting(const TRegistry& registry, TSetting setting);

// Writes a setting under its name with its kind. A value whose type is not
// the setting's kind is a mistake in the caller and raises std::logic_error
// before anything is written; a failing store raises the registry's error.
void WriteSetting(TRegistry& registry, TSetting setting, const TRecordValue& value);

} // namespace Tarvex::Settings
