#pragma once

#include "platform/core/RegistryStore.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Tarvex {

// The registry error, with the system's own message texts.
class ERegistryException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The registry object of the class library: one current key under
// HKEY_CURRENT_USER, typed reads and writes with the library's rules.
// Destroying it closes the key.
class TRegistry {
public:
    explicit TRegistry(TRegistryStore& store);
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // Opens path and makes it the current key; with canCreate the key is
    // created when missing. False (and no exception) when it cannot be.
    bool OpenKey(std::string_view path, bool canCreate);
    void CloseKey();
    bool HasCurrentKey() const { return m_key != nullptr; }

    // "Failed to get data for '%s'" when missing or larger than 4 bytes,
    // "Invalid data type for '%s'" when not a REG_DWORD.
    std::int32_t ReadInteger(std::string_view name) const;
    // ReadInteger compared with 0.
    bool ReadBool(std::string_view name) const;
    // Missing or zero-sized: empty. REG_EXPAND_SZ is read literally. Other
    // kinds: "Invalid data type for '%s'".
    std::string ReadString(std::string_view name) const;
    bool ValueExists(std::string_view name) const;

    // Each raises "Failed to set data for '%s'" when the store fails.
    void WriteInteger(std::string_view name, std::int32_t value);
    void WriteBool(std::string_view name, bool value);
    void WriteString(std::string_view name, std::string_view value);

private:
    void Write(std::string_view name, const TRegValue& value);

    TRegistryStore& m_store;
    std::unique_ptr<TRegistryKey> m_key;
};

} // namespace Tarvex
