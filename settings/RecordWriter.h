#pragma once

#include "settings/RecordValue.h"
#include "settings/SettingsRecord.h"

#include <array>

namespace Tarvex {
class TRegistryStore;
}

namespace Tarvex::Settings {

// The whole record, one value per setting in the record's order.
using TRecord = std::array<TRecordValue, Values.size()>;

// Stores the record under KeyPath, creating the key, value by value in the
// record's order, as one batch of the store: the store makes the whole
// record lasting at once. False, with nothing written, when the key cannot
// be opened or made. A value that cannot be stored raises the registry's
// error and ends the writing there; a record that cannot be made lasting
// raises it with the store's reason, and the store keeps what it held.
bool WriteRecord(TRegistryStore& store, const TRecord& record);

} // namespace Tarvex::Settings
