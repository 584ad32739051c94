#pragma once

#include "platform/core/AsciiText.h"
#include "platform/core/RegistryStore.h"

#include <map>
#include <string>

namespace Tarvex {

// A store that answers some values of one key itself, before the store
// beneath it: a run's own values laid over the user's. Everything else,
// every write included, goes to the store beneath.
class TOverlayRegistryStore final : public TRegistryStore {
public:
    using TValues = std::map<std::string, TRegValue, TAsciiCaseLess>;

    TOverlayRegistryStore(TRegistryStore& beneath, std::string keyPath, TValues values);

    // The key opens for reading even where the store beneath has none, as
    // long as the overlay holds values for it.
    std::unique_ptr<TRegistryKey> OpenKey(std::string_view path, bool canCreate) override;
    void BeginBatch() override { m_beneath.BeginBatch(); }
    bool EndBatch(std::string& failure) override { return m_beneath.EndBatch(failure); }

private:
    TRegistryStore& m_beneath;
    std::string m_keyPath;
    TValues m_values;
};

} // namespace Tarvex
