/*
 * Turns the raw bytes of a store's values into typed reads and writes on one current key. Reads
 * query that key and check size and kind before decoding; writes encode the value and pass through
 * Write, which raises an error on refusal. With no current key, ReadString gives an empty text,
 * whereas ReadInteger and the writes throw.
 */
#include "platform/core/Registry.h"

namespace Tarvex {

namespace {

ERegistryException Failure(const char* what, std::string_view name)
{
    return ERegistryException(std::string(what) + " '" + std::string(name) + "'");
}

} // namespace

TRegistry::TRegistry(TRegistryStore& store)
    : m_store(store)
{
}

bool TRegistry::OpenKey(std::string_view path, bool canCreate)
{
    std::unique_ptr<TRegistryKey> key = m_store.OpenKey(path, canCreate);
    if (!key)
        return false;
    // Replaced only after a successful open, so a failed one leaves the previous key current.
    m_key = std::move(key);
    return true;
}

void TRegistry::CloseKey() { m_key.reset(); }

std::int32_t TRegistry::ReadInteger(std::string_view name) const
{
    const std::optional<TRegValue> value = m_key ? m_key->Query(name) : std::nullopt;
    // The size is checked before the kind: the data is fetched into a
    // 4-byte buffer first, and only what fits is looked at.
    if (!value || value->Data.size() > 4)
        throw Failure("Failed to get data for", name);
    if (value->Type != TRegDataType::rdInteger)
        throw Failure("Invalid data type for", name);
    std::uint32_t bits = 0;
    // The lowest byte comes first: 2C 01 00 00 gives 0x2C + 0x01 * 256 = 300. Data shorter than 4
    // bytes counts as zero-extended, so an empty integer reads as 0.
    for (std::size_t i = 0; i < value->Data.size(); ++i)
        bits |= std::uint32_t { static_cast<unsigned char>(value->Data[i]) } << (8 * i);
    return static_cast<std::int32_t>(bits);
}

bool TRegistry::ReadBool(std::string_view name) const { return ReadInteger(name) != 0; }

std::string TRegistry::ReadString(std::string_view name) const
{
    const std::optional<TRegValue> value = m_key ? m_key->Query(name) : std::nullopt;
    // Tested before the kind, so a zero-sized value of any kind reads as empty instead of
    // throwing.
    if (!value || value->Data.empty())
        return {};
    if (value->Type != TRegDataType::rdString && value->Type != TRegDataType::rdExpandString)
        throw Failure("Invalid data type for", name);
    const std::string& data = value->Data;
    // Cuts at the first zero byte; without one, find returns npos and the whole data is kept.
    return data.substr(0, data.find('\0'));
}

bool TRegistry::ValueExists(std::string_view name) const { return m_key && m_key->Query(name).has_value(); }

void TRegistry::WriteInteger(std::string_view name, std::int32_t value) { Write(name, TRegValue::Dword(value)); }

void TRegistry::WriteBool(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }

void TRegistry::WriteString(std::string_view name, std::string_view value) { Write(name, TRegValue::String(value)); }

void TRegistry::Write(std::string_view name, const TRegValue& value)
{
    if (!m_key || !m_key->Set(name, value))
        throw Failure("Failed to set data for", name);
}

} // namespace Tarvex
