#include "settings/RecordWriter.h"

#include "platform/core/Registry.h"

namespace Tarvex::Settings {

bool WriteRecord(TRegistryStore& store, const TRecord& record)
{
    TRegistry registry(store);
    if (!registry.OpenKey(KeyPath, true))
        return false;
    for (const TValueSpec& spec : Values)
        WriteSetting(registry, spec.Setting, record[static_cast<std::size_t>(spec.Setting)]);
    return true;
}

} // namespace Tarvex::Settings
