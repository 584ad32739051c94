#include "settings/RecordWriter.h"

#include "platform/core/Registry.h"
#include "platform/core/RegistryBatch.h"

namespace Tarvex::Settings {

bool WriteRecord(TRegistryStore& store, const TRecord& record)
{
    TRegistryBatch batch(store);
    TRegistry registry(store);
    if (!registry.OpenKey(KeyPath, true))
        return false;
    for (const TValueSpec& entry : Values)
        WriteSetting(registry, entry.Setting, record[static_cast<std::size_t>(entry.Setting)]);
    batch.Finish();
    return true;
}

} // namespace Tarvex::Settings
