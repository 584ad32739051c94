#pragma once

#include "settings/RecordValue.h"
#include "settings/SettingsRecord.h"

namespace Tarvex {

// What the engine runs with for a setting when no record has been saved
// yet ("FirstUse" itself: true).
Settings::TRecordValue EngineFirstUseValue(Settings::TSetting setting);

} // namespace Tarvex
