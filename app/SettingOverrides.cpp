#include "app/SettingOverrides.h"

#include "engine/FirstUseValues.h"
#include "platform/core/Registry.h"

#include <string>
#include <type_traits>
#include <variant>

namespace Tarvex {

namespace {

using Settings::TSetting;

TRegValue Stored(const Settings::TRecordValue& value)
{
    return std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                return TRegValue::String(v);
            else
                return TRegValue::Dword(static_cast<std::int32_t>(v));
        },
        value);
}

// Read as the engine reads it: without the key, or without a readable
// "FirstUse", nothing else would be read.
bool RecordIsRead(TRegistryStore& store)
{
    TRegistry registry(store);
    if (!registry.OpenKey(Settings::KeyPath, false))
        return false;
    try {
        return !registry.ReadBool(Settings::NameOf(TSetting::FirstUse));
    } catch (const ERegistryException&) {
        return false;
    }
}

TOverlayRegistryStore::TValues OverlayValues(TRegistryStore& stored, const Settings::TOverrides& overrides)
{
    TOverlayRegistryStore::TValues values;
    const bool overFirstUse = overrides.Base == Settings::TOverrideBase::FirstUse;
    if (!overFirstUse && overrides.Given.empty())
        return values;
    if (overFirstUse || !RecordIsRead(stored)) {
        for (const Settings::TValueSpec& entry : Settings::Values)
            values[std::string(entry.Name)] = Stored(EngineFirstUseValue(entry.Setting));
        values[std::string(Settings::NameOf(TSetting::FirstUse))] = TRegValue::Dword(0);
    }
    for (const Settings::TOverride& given : overrides.Given)
        values[std::string(Settings::NameOf(given.Setting))] = Stored(given.Value);
    return values;
}

} // namespace

TOverriddenPlatform::TOverriddenPlatform(TPlatform& platform, const Settings::TOverrides& overrides)
    : m_platform(platform)
    , m_registry(platform.Registry(), std::string(Settings::KeyPath), OverlayValues(platform.Registry(), overrides))
{
}

} // namespace Tarvex
