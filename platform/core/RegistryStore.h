#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tarvex {

// Value kinds with the numbers the Windows registry gives them.
enum class TRegDataType : std::uint32_t {
    rdNone = 0,
    rdString = 1, // REG_SZ
    rdExpandString = 2, // REG_EXPAND_SZ
    rdBinary = 3, // REG_BINARY
    rdInteger = 4, // REG_DWORD (little-endian)
    rdMultiString = 7, // REG_MULTI_SZ
    rdQword = 11, // REG_QWORD
};

// One stored value: its kind and its raw bytes as the registry holds them
// (a string includes its terminating zero byte; a DWORD is 4 bytes,
// little-endian).
struct TRegValue {
    TRegDataType Type { TRegDataType::rdNone };
    std::string Data;

    // A REG_DWORD of the value, little-endian.
    static TRegValue Dword(std::int32_t value)
    {
        const auto bits = static_cast<std::uint32_t>(value);
        std::string data(4, '\0');
        for (std::size_t i = 0; i < 4; ++i)
            data[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
        return TRegValue { TRegDataType::rdInteger, std::move(data) };
    }

    // A REG_SZ of the text with its terminating zero byte.
    static TRegValue String(std::string_view text)
    {
        std::string data(text);
        data.push_back('\0');
        return TRegValue { TRegDataType::rdString, std::move(data) };
    }

    friend bool operator==(const TRegValue&, const TRegValue&) = default;
};

// An open key of a store.
class TRegistryKey {
public:
    virtual ~TRegistryKey() = default;
    virtual std::optional<TRegValue> Query(std::string_view name) const = 0;
    // False when the value could not be stored.
    virtual bool Set(std::string_view name, const TRegValue& value) = 0;
};

// The current user's registry hive, or a stand-in for it. Key paths are
// relative to HKEY_CURRENT_USER, backslash-separated, without a leading
// backslash, and compared without regard to ASCII case.
class TRegistryStore {
public:
    virtual ~TRegistryStore() = default;
    // Opens the key, creating it (and its parents) first when canCreate is
    // set. Null when it is missing and not created, or cannot be opened.
    virtual std::unique_ptr<TRegistryKey> OpenKey(std::string_view path, bool canCreate) = 0;

    // Changes made between BeginBatch and its EndBatch become lasting
    // together at the end, so that no one finds only some of them: a store
    // that saves a file replaces it once. Batches nest; the outermost end
    // counts. EndBatch is false, with the reason for the user in failure,
    // when the changes could not be made lasting; they are then undone. A
    // store whose every change lasts at once has nothing to do.
    virtual void BeginBatch() { }
    virtual bool EndBatch(std::string& /*failure*/) { return true; }
};

} // namespace Tarvex
