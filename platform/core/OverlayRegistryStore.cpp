/*
 * Lays a fixed set of values over one key of another store. OpenKey wraps that key so that Query
 * looks in the overlay first, while Set goes straight beneath; an overlaid name therefore reads
 * the same after a write.
 */
#include "platform/core/OverlayRegistryStore.h"

#include <utility>

namespace Tarvex {

namespace {

class TOverlayKey final : public TRegistryKey {
public:
    TOverlayKey(std::unique_ptr<TRegistryKey> beneath, const TOverlayRegistryStore::TValues& values)
        : m_beneath(std::move(beneath))
        , m_values(values)
    {
    }

    std::optional<TRegValue> Query(std::string_view name) const override
    {
        if (const auto found = m_values.find(name); found != m_values.end())
            return found->second;
        return m_beneath ? m_beneath->Query(name) : std::nullopt;
    }

    // A key opened without being created beneath has nowhere to write.
    bool Set(std::string_view name, const TRegValue& value) override
    {
        return m_beneath && m_beneath->Set(name, value);
    }

private:
    std::unique_ptr<TRegistryKey> m_beneath;
    // Refers to the store's own map, so the store must outlive the keys it opens.
    const TOverlayRegistryStore::TValues& m_values;
};

} // namespace

TOverlayRegistryStore::TOverlayRegistryStore(TRegistryStore& beneath, std::string keyPath, TValues values)
    : m_beneath(beneath)
    , m_keyPath(std::move(keyPath))
    , m_values(std::move(values))
{
}

std::unique_ptr<TRegistryKey> TOverlayRegistryStore::OpenKey(std::string_view path, bool canCreate)
{
    // Opened beneath first, so canCreate takes effect there; a null result is still wrapped for
    // the overlaid key.
    std::unique_ptr<TRegistryKey> beneath = m_beneath.OpenKey(path, canCreate);
    if (!EqualsIgnoreCase(path, m_keyPath) || m_values.empty())
        return beneath;
    return std::make_unique<TOverlayKey>(std::move(beneath), m_values);
}

} // namespace Tarvex
