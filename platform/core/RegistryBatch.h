#pragma once

#include "platform/core/RegistryStore.h"

namespace Tarvex {

// Holds a store's changes together while it lives (TRegistryStore's batch).
// Finish makes them lasting, and raises the registry's error with the
// store's reason when that fails. Let go without Finish, as when another
// error is on its way, it still stores what was changed, silently: the
// error on its way is the one to report.
class TRegistryBatch {
public:
    explicit TRegistryBatch(TRegistryStore& store);
    TRegistryBatch(const TRegistryBatch&) = delete;
    TRegistryBatch& operator=(const TRegistryBatch&) = delete;
    ~TRegistryBatch();

    void Finish();

private:
    TRegistryStore& m_store;
    bool m_open { true };
};

} // namespace Tarvex
