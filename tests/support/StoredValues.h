#pragma once

// A settings record to place in a registry store: every value of the record
// as a number 0 to start with, which a test's own record type then sets to
// its starting values. Set returns the derived type, so calls chain.

#include "platform/core/MemoryRegistryStore.h"
#include "settings/SettingsRecord.h"
#include "support/RegValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tarvex::Testing {

template <typename Self> class TStoredValues {
public:
    Self& Set(std::string_view name, std::int32_t value) { return SetRaw(name, Dword(value)); }
    Self& Set(std::string_view name, const char* text) { return SetRaw(name, Sz(text)); }
    Self& SetRaw(std::string_view name, TRegValue value)
    {
        for (auto& entry : m_values)
            if (entry.first == name) {
                entry.second = std::move(value);
                return static_cast<Self&>(*this);
            }
        ADD_FAILURE() << "no value named " << name;
        return static_cast<Self&>(*this);
    }
    Self& Remove(std::string_view name)
    {
        std::erase_if(m_values, [&](const auto& entry) { return entry.first == name; });
        return static_cast<Self&>(*this);
    }

    void StoreIn(TMemoryRegistryStore& store) const
    {
        for (const auto& [name, value] : m_values)
            store.Put(Settings::KeyPath, name, value);
    }

protected:
    TStoredValues()
    {
        for (const auto& entry : Settings::Values)
            m_values.push_back({ std::string(entry.Name), Dword(0) });
    }

private:
    std::vector<std::pair<std::string, TRegValue>> m_values;
};

} // namespace Tarvex::Testing
