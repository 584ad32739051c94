#pragma once

#include "platform/core/UniqueHandle.h"
#include "platform/x11/DialogEntries.h"
#include "platform/x11/Toolkit.h"

#include <dlfcn.h>
#include <memory>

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

// The dialog modes' toolkit: the module's, with Qt widgets for the forms
// and Qt's loop, kept while the module stays loaded.
class TX11DialogToolkit final : public TX11Toolkit {
public:
    TX11DialogToolkit(TX11Win32Api& api, TTermination& termination, TMainThreadQueue& mainThread)
        : m_toolkit(m_module.Entries().MakeDialogToolkit(api, termination, mainThread))
    {
    }
    TFormHost& Forms() override { return m_toolkit->Forms(); }
    TApplicationHost& Loop() override { return m_toolkit->Loop(); }
    TDialogs& Dialogs() override { return m_toolkit->Dialogs(); }

private:
    TX11DialogModule m_module;
    // The module's code: goes before it.
    std::unique_ptr<TX11Toolkit> m_toolkit;
};

} // namespace Tarvex
