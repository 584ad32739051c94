#pragma once

#include "platform/core/UniqueHandle.h"
#include "platform/x11/DialogEntries.h"

#include <dlfcn.h>

namespace Tarvex {

// The dialog module, loaded: Qt and what it needs are mapped only from here
// on, so the rain modes, which never show a widget, never pay for them. It
// is looked for where the package installs it and beside the program (the
// build tree), both relative to the program. It stays mapped until the
// program ends, as Qt's libraries leave exit handlers behind.
class TX11DialogModule {
public:
    // Throws, naming where it looked, when the module is not there or does
    // not load.
    TX11DialogModule();

    const TX11DialogEntries& Entries() const { return *m_entries; }

private:
    TUniqueHandle<void*, &dlclose> m_handle;
    const TX11DialogEntries* m_entries { nullptr };
};

} // namespace Tarvex
