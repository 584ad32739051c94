/*
 * Reads and writes values in the registry under HKEY_CURRENT_USER. OpenKey turns a path into a key
 * object that owns the system's handle, and Query and Set work through that handle until the
 * object is destroyed. Failures come back as nullptr, nullopt or false, and the system's error
 * code is dropped. Paths and value names both pass through ToName first.
 */
#include "platform/win32/Win32RegistryStore.h"

#include "platform/win32/WinHandle.h"

#include <string>

namespace Tarvex {

namespace {

// The system reads names up to their first zero byte; one with a zero
// inside would name some other value.
bool ToName(std::string_view text, std::string& name)
{
    if (text.find('\0') != std::string_view::npos)
        return false;
    name.assign(text);
    return true;
}

class TWin32RegistryKey final : public TRegistryKey {
public:
    explicit TWin32RegistryKey(TRegKey key)
        : m_key(std::move(key))
    {
    }

    std::optional<TRegValue> Query(std::string_view name) const override
    {
        std::string valueName;
        if (!ToName(name, valueName))
            return std::nullopt;
        TRegValue value;
        // The value may grow between asking its size and reading it:
        // then ask again.
        for (;;) {
            DWORD type = REG_NONE;
            DWORD size = 0;
            if (RegQueryValueExA(m_key.get(), valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
                return std::nullopt;
            value.Data.resize(size);
            const LONG result = RegQueryValueExA(m_key.get(), valueName.c_str(), nullptr, &type,
                size > 0 ? reinterpret_cast<BYTE*>(value.Data.data()) : nullptr, &size);
            if (result == ERROR_MORE_DATA)
                continue;
            if (result != ERROR_SUCCESS)
                return std::nullopt;
            // The second call reports how many bytes it really wrote: a value that shrank from 10
            // bytes to 6 in between loses the 4 stale ones here.
            value.Data.resize(size);
            value.Type = static_cast<TRegDataType>(type);
            return value;
        }
    }

    bool Set(std::string_view name, const TRegValue& value) override
    {
        std::string valueName;
        // The system takes the length as a DWORD, so longer data is refused rather than cut short
        // by the cast below.
        if (!ToName(name, valueName) || value.Data.size() > MAXDWORD)
            return false;
        return RegSetValueExA(m_key.get(), valueName.c_str(), 0, static_cast<DWORD>(value.Type),
                   reinterpret_cast<const BYTE*>(value.Data.data()), static_cast<DWORD>(value.Data.size()))
            == ERROR_SUCCESS;
    }

private:
    TRegKey m_key;
};

} // namespace

std::unique_ptr<TRegistryKey> TWin32RegistryStore::OpenKey(std::string_view path, bool canCreate)
{
    std::string keyPath;
    if (!ToName(path, keyPath))
        return nullptr;
    HKEY key = nullptr;
    // RegCreateKeyExA also opens a key that already exists. Without canCreate a missing key is an
    // error and gives nullptr.
    const LONG result = canCreate ? RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr)
                                  : RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_ALL_ACCESS, &key);
    if (result != ERROR_SUCCESS)
        return nullptr;
    // From here the TRegKey owns the handle and closes it together with the returned object.
    return std::make_unique<TWin32RegistryKey>(TRegKey(key));
}

} // namespace Tarvex
