#include "settings/SettingsRecord.h"

namespace Tarvex::Settings {

// The table must list every setting once, in the order of the enumeration,
// because readers and the writer index it by TSetting.
static_assert([] {
    for (std::size_t i = 0; i < Values.size(); ++i)
        if (static_cast<std::size_t>(Values[i].Setting) != i)
            return false;
    return true;
}());

} // namespace Tarvex::Settings
