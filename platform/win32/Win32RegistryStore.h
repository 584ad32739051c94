#pragma once

#include "platform/core/RegistryStore.h"

namespace Tarvex {

// The current user's hive of the real registry. Keys are opened for full
// access, as the settings reader and writer expect; a key that only allows
// reading does not open at all.
class TWin32RegistryStore final : public TRegistryStore {
public:
    std::unique_ptr<TRegistryKey> OpenKey(std::string_view path, bool canCreate) override;
};

} // namespace Tarvex
