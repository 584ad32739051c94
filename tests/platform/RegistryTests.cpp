/*
 * Tests the registry wrapper, its in-memory store and the batches that group writes into one save.
 * The fixture puts raw bytes straight into the store and reads them back through TRegistry, so
 * conversions and error texts are checked against exact stored data. The store tests use a variant
 * whose saving can be made to fail, to show what is undone and how often a save happens. At the
 * end the memory store is also run through the shared store contract.
 */
#include "platform/core/MemoryRegistryStore.h"
#include "platform/core/Registry.h"
#include "platform/core/RegistryBatch.h"
#include "support/RegistryStoreContract.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Tarvex {
namespace {

using namespace std::string_literals;

constexpr std::string_view Key = "Software\\Tarvex300";

// The data is the raw bytes as stored. Literals with zero bytes need the s suffix: without it
// "\x02\0\0\0" would end at its first zero and give 1 byte instead of 4.
TRegValue Value(TRegDataType type, std::string data) { return TRegValue { type, std::move(data) }; }

// An error text, to tell it from a read value in the tables below.
struct TError {
    std::string Text;
};

// Turns a registry error into a result that can stand in a table beside plain values. Other
// exceptions pass through and fail the test. TResult must be named by the caller, as it cannot be
// deduced from the callable.
template <typename TResult> std::variant<TResult, TError> Attempt(const auto& read)
{
    try {
        return read();
    } catch (const ERegistryException& error) {
        return TError { error.what() };
    }
}

// Results are compared as text, so a mismatch prints readably and the variants need no comparison
// of their own. Strings are put in quotes and errors get a prefix, which keeps an error apart from
// a string with the same words; a bool shows as 0 or 1.
template <typename TResult> std::string Describe(const std::variant<TResult, TError>& result)
{
    if (const TError* error = std::get_if<TError>(&result))
        return "error \"" + error->Text + "\"";
    if constexpr (std::is_same_v<TResult, std::string>)
        return "\"" + std::get<TResult>(result) + "\"";
    else
        return std::to_string(std::get<TResult>(result));
}

class RegistryTest : public testing::Test {
protected:
    void Store(const std::optional<TRegValue>& value)
    {
        // Another value makes the key exist even when Speed is to be missing. Otherwise OpenKey,
        // told not to create, would fail and the missing case would never reach the read.
        m_store.Put(Key, "Other", Value(TRegDataType::rdInteger, "\x01\x00\x00\x00"s));
        if (value)
            m_store.Put(Key, "Speed", *value);
        ASSERT_TRUE(m_registry.OpenKey(Key, false));
    }

    // Must stay declared before m_registry, which is built on it and is destroyed first.
    TMemoryRegistryStore m_store;
    TRegistry m_registry { m_store };
};

TEST_F(RegistryTest, ReadInteger)
{
    struct TCase {
        const char* What;
        std::optional<TRegValue> Stored;
        std::variant<std::int32_t, TError> Expected;
    };
    const TError failed { "Failed to get data for 'Speed'" };
    const TError invalid { "Invalid data type for 'Speed'" };
    // Size is judged before type: a 2-byte string fits the integer and fails for its type, while a
    // 6-byte string or an 8-byte qword fails to be read at all. Short dwords are filled up with
    // zero high bytes, so 05 01 reads as 0x0105, which is 261.
    const std::vector<TCase> cases {
        { "missing", std::nullopt, failed },
        { "dword", Value(TRegDataType::rdInteger, "\x02\x00\x00\x00"s), 2 },
        { "dword, little-endian", Value(TRegDataType::rdInteger, "\x04\x03\x02\x01"s), 0x01020304 },
        { "dword, negative", Value(TRegDataType::rdInteger, "\xfe\xff\xff\xff"s), -2 },
        { "dword shorter than 4 bytes", Value(TRegDataType::rdInteger, "\x05\x01"s), 0x0105 },
        { "string that fits in 4 bytes", Value(TRegDataType::rdString, "2\0"s), invalid },
        { "string longer than 4 bytes", Value(TRegDataType::rdString, "12345\0"s), failed },
        { "qword", Value(TRegDataType::rdQword, "\x02\0\0\0\0\0\0\0"s), failed },
        { "binary of 4 bytes", Value(TRegDataType::rdBinary, "\x02\0\0\0"s), invalid },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Drops the previous case's value, which a missing case would otherwise still find. Store
        // then makes and opens the key again.
        m_store.Clear();
        Store(c.Stored);
        const auto result = Attempt<std::int32_t>([&] { return m_registry.ReadInteger("Speed"); });
        EXPECT_EQ(Describe(result), Describe(c.Expected));
    }
}

TEST_F(RegistryTest, ReadBoolIsReadIntegerComparedWithZero)
{
    struct TCase {
        const char* What;
        std::optional<TRegValue> Stored;
        std::variant<bool, TError> Expected;
    };
    // The whole integer counts, not its lowest byte: 00 00 00 80 is true. Errors are those of
    // ReadInteger, unlike ReadString, where a missing value is no error.
    const std::vector<TCase> cases {
        { "0", Value(TRegDataType::rdInteger, "\0\0\0\0"s), false },
        { "1", Value(TRegDataType::rdInteger, "\x01\0\0\0"s), true },
        { "2", Value(TRegDataType::rdInteger, "\x02\0\0\0"s), true },
        { "high byte only", Value(TRegDataType::rdInteger, "\0\0\0\x80"s), true },
        { "missing", std::nullopt, TError { "Failed to get data for 'Speed'" } },
        { "string", Value(TRegDataType::rdString, "1\0"s), TError { "Invalid data type for 'Speed'" } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        m_store.Clear();
        Store(c.Stored);
        const auto result = Attempt<bool>([&] { return m_registry.ReadBool("Speed"); });
        EXPECT_EQ(Describe(result), Describe(c.Expected));
    }
}

TEST_F(RegistryTest, ReadString)
{
    struct TCase {
        const char* What;
        std::optional<TRegValue> Stored;
        std::variant<std::string, TError> Expected;
    };
    const TError invalid { "Invalid data type for 'Speed'" };
    // A missing or empty value gives an empty string whatever its type, so the type matters only
    // once there is data. Text ends at the first zero byte or, without one, at the end of the
    // data; bytes above 0x7F come through unchanged.
    const std::vector<TCase> cases {
        { "missing", std::nullopt, ""s },
        { "size 0", Value(TRegDataType::rdString, ""), ""s },
        { "size 0 of another kind", Value(TRegDataType::rdInteger, ""), ""s },
        { "string", Value(TRegDataType::rdString, "TARVEX\0"s), "TARVEX"s },
        { "only the terminator", Value(TRegDataType::rdString, "\0"s), ""s },
        { "without terminator", Value(TRegDataType::rdString, "ABC"), "ABC"s },
        { "stops at the first zero byte", Value(TRegDataType::rdString, "AB\0CD\0"s), "AB"s },
        { "expand string, not expanded", Value(TRegDataType::rdExpandString, "%PATH%\\x\0"s), "%PATH%\\x"s },
        { "8-bit bytes", Value(TRegDataType::rdString, "\x80\xA9\xE9\xFF\0"s), "\x80\xA9\xE9\xFF"s },
        { "dword", Value(TRegDataType::rdInteger, "\x02\0\0\0"s), invalid },
        { "binary", Value(TRegDataType::rdBinary, "AB\0"s), invalid },
        { "multi-string", Value(TRegDataType::rdMultiString, "A\0\0"s), invalid },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        m_store.Clear();
        Store(c.Stored);
        const auto result = Attempt<std::string>([&] { return m_registry.ReadString("Speed"); });
        EXPECT_EQ(Describe(result), Describe(c.Expected));
    }
}

TEST_F(RegistryTest, WithoutACurrentKeyReadsAreMissingAndWritesFail)
{
    // The value is really in the store, so the empty answers below come from having no open key.
    m_store.Put(Key, "Speed", Value(TRegDataType::rdInteger, "\x03\0\0\0"s));
    EXPECT_FALSE(m_registry.HasCurrentKey());
    EXPECT_EQ(m_registry.ReadString("Speed"), "");
    EXPECT_FALSE(m_registry.ValueExists("Speed"));
    try {
        m_registry.ReadInteger("Speed");
        ADD_FAILURE() << "ReadInteger without a key did not fail";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Failed to get data for 'Speed'");
    }
    try {
        m_registry.WriteInteger("Speed", 1);
        ADD_FAILURE() << "WriteInteger without a key did not fail";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Failed to set data for 'Speed'");
    }
}

TEST_F(RegistryTest, FailingStoreRaisesFailedToSetData)
{
    ASSERT_TRUE(m_registry.OpenKey(Key, true));
    // Spelled in lower case while the writes use CustomText: the refusal ignores case, and the
    // error repeats the caller's spelling.
    m_store.FailWritesOf("customtext");
    for (const auto& write : std::vector<std::function<void()>> {
             [&] { m_registry.WriteString("CustomText", "x"); },
             [&] { m_registry.WriteInteger("CustomText", 1); },
             [&] { m_registry.WriteBool("CustomText", true); },
         }) {
        try {
            write();
            ADD_FAILURE() << "the write did not fail";
        } catch (const ERegistryException& error) {
            EXPECT_STREQ(error.what(), "Failed to set data for 'CustomText'");
        }
    }
    EXPECT_FALSE(m_store.Get(Key, "CustomText"));
    // The refusal is tied to one name; the same open key still takes others.
    EXPECT_NO_THROW(m_registry.WriteString("FontName", "x"));
}

TEST_F(RegistryTest, KeysAreMadeOnlyWhenAskedAndKeepTheSpellingTheyWereMadeWith)
{
    EXPECT_FALSE(m_registry.OpenKey(Key, false));
    EXPECT_TRUE(m_store.Keys().empty());

    EXPECT_TRUE(m_registry.OpenKey(Key, true));
    // Creating a key makes its missing parents too.
    EXPECT_TRUE(m_store.KeyExists("Software"));
    EXPECT_TRUE(m_store.KeyExists("software\\TARVEX300"));
    // The map is indexed by the path in upper case, which makes lookups ignore case; Path keeps
    // the spelling used at creation.
    EXPECT_EQ(m_store.Keys().at("SOFTWARE\\TARVEX300").Path, Key);
}

TEST_F(RegistryTest, DeniedKeyDoesNotOpenEvenWithCreate)
{
    m_store.DenyOpen("SOFTWARE\\tarvex300");
    EXPECT_FALSE(m_registry.OpenKey(Key, true));
    EXPECT_FALSE(m_store.KeyExists(Key));
    // A neighbour under the same parent still opens, so the denial covers just the named path.
    EXPECT_TRUE(m_registry.OpenKey("Software\\Other", true));
}

// A store whose saving can be made to fail, counting its saves.
class TFlakyStore final : public TMemoryRegistryStore {
public:
    // Counts failed attempts too, so Commits tells how often a save was tried.
    bool Commit() override
    {
        ++Commits;
        return Lasting;
    }
    std::string CommitFailure() const override
    {
        return "Cannot save settings file /x/registry.reg: Disk quota exceeded";
    }
    bool Lasting { true };
    int Commits { 0 };
};

TEST(MemoryRegistryStoreTest, ChangeThatCannotBeMadeLastingIsUndone)
{
    TFlakyStore store;
    auto key = store.OpenKey("Software\\Tarvex300", true);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->Set("Speed", Value(TRegDataType::rdInteger, "\x01\0\0\0"s)));

    // From here each change is refused. The four below cover the different things to undo: an
    // overwritten value, a new value, a key made together with its parent, and a removed key.
    store.Lasting = false;
    EXPECT_FALSE(key->Set("Speed", Value(TRegDataType::rdInteger, "\x02\0\0\0"s)));
    EXPECT_FALSE(key->Set("Density", Value(TRegDataType::rdInteger, "\x02\0\0\0"s)));
    EXPECT_FALSE(store.OpenKey("Software\\New\\Deeper", true));
    store.RemoveKey("Software\\Tarvex300");

    EXPECT_EQ(store.Get("Software\\Tarvex300", "Speed"), Value(TRegDataType::rdInteger, "\x01\0\0\0"s));
    EXPECT_FALSE(store.Get("Software\\Tarvex300", "Density"));
    EXPECT_FALSE(store.KeyExists("Software\\New"));
    // The recorded spelling must go as well, or a later Density would inherit the name from a
    // write that never took effect.
    EXPECT_EQ(store.Keys().at("SOFTWARE\\TARVEX300").Names.count("DENSITY"), 0u);
}

// Inside a batch the registry's rules hold as ever (a write reads back, a
// refused value fails at once); the changes are saved once, at the end of
// the outermost batch, and a batch that changed nothing saves nothing.
TEST(MemoryRegistryStoreTest, ABatchIsSavedOnceAtItsOutermostEnd)
{
    TFlakyStore store;
    store.FailWritesOf("Density");
    {
        TRegistryBatch outer(store);
        TRegistry registry(store);
        ASSERT_TRUE(registry.OpenKey(Key, true));
        registry.WriteInteger("Speed", 3);
        {
            TRegistryBatch inner(store);
            registry.WriteString("FontName", "Arial");
            // Ending an inner batch saves nothing, as the count of 0 below shows.
            inner.Finish();
        }
        EXPECT_EQ(registry.ReadInteger("Speed"), 3);
        EXPECT_EQ(registry.ReadString("FontName"), "Arial");
        // A refused write in mid-batch does not spoil the batch: the earlier changes are still
        // saved by outer.
        EXPECT_THROW(registry.WriteInteger("Density", 1), ERegistryException);
        EXPECT_EQ(store.Commits, 0);
        outer.Finish();
    }
    // Checked after outer is destroyed, so its destructor did not save a second time after Finish.
    EXPECT_EQ(store.Commits, 1);

    TRegistryBatch unchanged(store);
    unchanged.Finish();
    EXPECT_EQ(store.Commits, 1);
}

// Every change of the batch is undone, the key it made included, and the
// store's reason is the error.
TEST(MemoryRegistryStoreTest, ABatchThatCannotBeSavedIsUndoneAndRaisesTheStoresReason)
{
    TFlakyStore store;
    // Put in before the batch begins, so this 1 is what undoing must bring back.
    store.Put(Key, "Speed", Value(TRegDataType::rdInteger, "\x01\0\0\0"s));
    store.Lasting = false;
    TRegistryBatch batch(store);
    TRegistry registry(store);
    ASSERT_TRUE(registry.OpenKey(Key, true));
    registry.WriteInteger("Speed", 2);
    registry.WriteInteger("Density", 2);
    // A second key, so that undoing has to reach beyond the one first written to. Checking its
    // parent below is enough, since Deeper cannot exist without it.
    ASSERT_TRUE(registry.OpenKey("Software\\New\\Deeper", true));
    try {
        batch.Finish();
        ADD_FAILURE() << "the failed save raised nothing";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Cannot save settings file /x/registry.reg: Disk quota exceeded");
    }
    EXPECT_EQ(store.Get(Key, "Speed"), Value(TRegDataType::rdInteger, "\x01\0\0\0"s));
    EXPECT_FALSE(store.Get(Key, "Density"));
    EXPECT_FALSE(store.KeyExists("Software\\New"));
}

// Left without Finish, as when a write failed, the batch still saves what
// was written before, as separate writes would have.
TEST(MemoryRegistryStoreTest, ABatchLeftByAnErrorStillSavesWhatWasWritten)
{
    TFlakyStore store;
    store.FailWritesOf("Density");
    try {
        TRegistryBatch batch(store);
        TRegistry registry(store);
        ASSERT_TRUE(registry.OpenKey(Key, true));
        registry.WriteInteger("Speed", 4);
        // Throws, so Finish is skipped and the batch's destructor does the saving while the stack
        // unwinds, before the handler runs. The handler still gets the write's own error.
        registry.WriteInteger("Density", 4);
        batch.Finish();
        ADD_FAILURE() << "the refused value raised nothing";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Failed to set data for 'Density'");
    }
    EXPECT_EQ(store.Commits, 1);
    EXPECT_EQ(store.Get(Key, "Speed"), Value(TRegDataType::rdInteger, "\x04\0\0\0"s));
}

TEST(MemoryRegistryStoreTest, ValueNamesKeepTheirFirstSpelling)
{
    TMemoryRegistryStore store;
    auto key = store.OpenKey("Software\\Tarvex300", true);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->Set("CustomText", Value(TRegDataType::rdString, "a\0"s)));
    ASSERT_TRUE(key->Set("CUSTOMTEXT", Value(TRegDataType::rdString, "b\0"s)));
    // Both maps use the upper-case name, so the second Set replaces the data of the first instead
    // of adding a value: one entry, spelled CustomText, holding b.
    const auto& stored = store.Keys().at("SOFTWARE\\TARVEX300");
    EXPECT_EQ(stored.Names.at("CUSTOMTEXT"), "CustomText");
    EXPECT_EQ(stored.Values.size(), 1u);
    EXPECT_EQ(key->Query("customtext"), Value(TRegDataType::rdString, "b\0"s));
}

} // namespace

namespace Testing {

// Gives the contract tests a fresh store and a way to remove a key from outside any TRegistry;
// here that goes straight to the store.
struct TMemoryStoreUnderTest {
    TMemoryRegistryStore Store;
    void RemoveKey(std::string_view path) { Store.RemoveKey(path); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Memory, RegistryStoreContract, TMemoryStoreUnderTest);

} // namespace Testing
} // namespace Tarvex
