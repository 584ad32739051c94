#pragma once

// Short names for the stored values tests arrange in a registry store.

#include "platform/core/RegistryStore.h"

#include <cstdint>
#include <string_view>

namespace Tarvex::Testing {

inline TRegValue Dword(std::int64_t value) { return TRegValue::Dword(static_cast<std::int32_t>(value)); }
inline TRegValue Sz(std::string_view text) { return TRegValue::String(text); }

} // namespace Tarvex::Testing
