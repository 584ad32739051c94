#include "settings/RecordValue.h"

#include "platform/core/Registry.h"

#include <stdexcept>

namespace Tarvex::Settings {

namespace {

std::size_t IndexOf(TValueKind kind)
{
    switch (kind) {
    case TValueKind::vkInteger:
        return 0;
    case TValueKind::vkBoolean:
        return 1;
    case TValueKind::vkString:
        return 2;
    }
    throw std::logic_error("unknown value kind");
}

} // namespace

TRecordValue ReadSetting(const TRegistry& registry, TSetting setting)
{
    const TValueSpec& entry = Describe(setting);
    switch (entry.Kind) {
    case TValueKind::vkInteger:
        return registry.ReadInteger(entry.Name);
    case TValueKind::vkBoolean:
        return registry.ReadBool(entry.Name);
    case TValueKind::vkString:
        return registry.ReadString(entry.Name);
    }
    throw std::logic_error("unknown value kind");
}

void WriteSetting(TRegistry& registry, TSetting setting, const TRecordValue& value)
{
    const TValueSpec& entry = Describe(setting);
    if (value.index() != IndexOf(entry.Kind))
        throw std::logic_error("'" + std::string(entry.Name) + "' written with a value of another kind");
    switch (entry.Kind) {
    case TValueKind::vkInteger:
        registry.WriteInteger(entry.Name, std::get<std::int32_t>(value));
        return;
    case TValueKind::vkBoolean:
        registry.WriteBool(entry.Name, std::get<bool>(value));
        return;
    case TValueKind::vkString:
        registry.WriteString(entry.Name, std::get<std::string>(value));
        return;
    }
}

} // namespace Tarvex::Settings
