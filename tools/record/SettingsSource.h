#pragma once

#include "platform/core/MemoryRegistryStore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

namespace Tarvex {

// The registry the recorded engine starts from: the given .reg file, else a
// copy of the user's own settings file (read, never written), else nothing,
// so that the engine takes its first-use values. Throws ERecordError when
// the given file cannot be read or parsed. Remarks about an unreadable own
// settings file go to errors.
std::unique_ptr<TMemoryRegistryStore> LoadRecordSettings(
    const std::optional<std::filesystem::path>& settingsFile, std::ostream& errors);

} // namespace Tarvex
