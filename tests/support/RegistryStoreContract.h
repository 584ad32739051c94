#pragma once

// What every registry store does, checked through the store interface and
// through TRegistry over it. Each test program instantiates it for the
// stores it can build:
//
//   INSTANTIATE_TYPED_TEST_SUITE_P(Memory, RegistryStoreContract, TMemoryStoreUnderTest);
//
// A store under test is a type with a Store member (a TRegistryStore) in
// which no key at or below Root exists when it is made, a RemoveKey(path)
// that deletes a key with its subkeys behind the store's back, and a
// destructor that leaves nothing behind.

#include "platform/core/Registry.h"
#include "platform/core/RegistryStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tarvex::Testing {

template <typename TUnderTest> class RegistryStoreContract : public testing::Test {
protected:
    static inline const std::string Root = "Software\\TarvexTest";

    TRegistryStore& Store() { return UnderTest.Store; }

    std::unique_ptr<TRegistryKey> Create(const std::string& path)
    {
        auto key = Store().OpenKey(path, true);
        EXPECT_NE(key, nullptr) << path;
        return key;
    }

    // The value as a key opened afresh reads it, so nothing comes from the
    // key that wrote it.
    std::optional<TRegValue> Stored(const std::string& path, std::string_view name)
    {
        auto key = Store().OpenKey(path, false);
        if (!key)
            return std::nullopt;
        return key->Query(name);
    }

    TUnderTest UnderTest;
};

TYPED_TEST_SUITE_P(RegistryStoreContract);

TYPED_TEST_P(RegistryStoreContract, EveryValueKindComesBackAsStored)
{
    using namespace std::string_literals;
    const std::vector<std::pair<std::string, TRegValue>> values {
        { "Sz", { TRegDataType::rdString, "Courier New\0"s } },
        { "EmptySz", { TRegDataType::rdString, "\0"s } },
        { "HighBytes", { TRegDataType::rdString, "\x80\xA9\xE9\xFF\0"s } },
        { "Expand", { TRegDataType::rdExpandString, "%TEMP%\\x\0"s } },
        { "Binary", { TRegDataType::rdBinary, "\x01\x00\xFF\x7F\x00"s } },
        { "EmptyBinary", { TRegDataType::rdBinary, ""s } },
        { "LongBinary", { TRegDataType::rdBinary, std::string(70000, '\xA5') } },
        { "Dword", { TRegDataType::rdInteger, "\x04\x03\x02\x81"s } },
        { "Multi", { TRegDataType::rdMultiString, "one\0two\0\0"s } },
        { "Qword", { TRegDataType::rdQword, "\x01\x02\x03\x04\x05\x06\x07\x88"s } },
        { "None", { TRegDataType::rdNone, "\x09\x08"s } },
        { "", { TRegDataType::rdString, "the key's default value\0"s } },
    };
    {
        auto key = this->Create(this->Root);
        ASSERT_NE(key, nullptr);
        for (const auto& [name, value] : values)
            EXPECT_TRUE(key->Set(name, value)) << name;
    }
    for (const auto& [name, value] : values) {
        const std::optional<TRegValue> read = this->Stored(this->Root, name);
        ASSERT_TRUE(read.has_value()) << name;
        EXPECT_EQ(static_cast<std::uint32_t>(read->Type), static_cast<std::uint32_t>(value.Type)) << name;
        EXPECT_EQ(read->Data, value.Data) << name;
    }
}

TYPED_TEST_P(RegistryStoreContract, KeysAreMadeOnlyWhenAskedAndWithTheirParents)
{
    const std::string deep = this->Root + "\\One\\Two";
    EXPECT_EQ(this->Store().OpenKey(deep, false), nullptr);
    EXPECT_EQ(this->Store().OpenKey(this->Root, false), nullptr) << "a failed open made a key";

    auto key = this->Create(deep);
    ASSERT_NE(key, nullptr);
    EXPECT_NE(this->Store().OpenKey(this->Root + "\\One", false), nullptr) << "parents are created too";
    EXPECT_FALSE(key->Query("Absent").has_value());
    EXPECT_FALSE(key->Query("").has_value()) << "an unset default value is missing";

    TRegistry registry(this->Store());
    EXPECT_FALSE(registry.OpenKey(this->Root + "\\Other", false));
    EXPECT_FALSE(registry.HasCurrentKey());
    EXPECT_TRUE(registry.OpenKey(this->Root + "\\Other", true));
    EXPECT_TRUE(registry.HasCurrentKey());
    registry.CloseKey();
    EXPECT_FALSE(registry.HasCurrentKey());
    EXPECT_TRUE(registry.OpenKey(this->Root + "\\Other", false));
}

TYPED_TEST_P(RegistryStoreContract, NamesAndPathsIgnoreCase)
{
    using namespace std::string_literals;
    auto key = this->Create(this->Root);
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(key->Set("FontName", { TRegDataType::rdString, "Arial\0"s }));
    ASSERT_TRUE(key->Set("Speed", TRegValue::Dword(3)));
    ASSERT_TRUE(key->Set("SPEED", TRegValue::Dword(4)));
    EXPECT_EQ(this->Stored("SOFTWARE\\tarvextest", "FONTNAME"), (TRegValue { TRegDataType::rdString, "Arial\0"s }));

    TRegistry registry(this->Store());
    ASSERT_TRUE(registry.OpenKey("software\\TARVEXTEST", false));
    EXPECT_EQ(registry.ReadInteger("sPEED"), 4);
    EXPECT_TRUE(registry.ValueExists("speed"));
    EXPECT_FALSE(registry.ValueExists("Speedy"));
}

TYPED_TEST_P(RegistryStoreContract, WritesStoreTheExactBytes)
{
    using namespace std::string_literals;
    {
        TRegistry registry(this->Store());
        ASSERT_TRUE(registry.OpenKey(this->Root, true));
        registry.WriteInteger("Speed", 2);
        registry.WriteInteger("Negative", -2);
        registry.WriteBool("FontBold", true);
        registry.WriteBool("FirstUse", false);
        registry.WriteString("CustomText", "TAR\xE9X");
        registry.WriteString("FontName", "");
    }
    const std::string& root = this->Root;
    EXPECT_EQ(this->Stored(root, "Speed"), (TRegValue { TRegDataType::rdInteger, "\x02\0\0\0"s }));
    EXPECT_EQ(this->Stored(root, "Negative"), (TRegValue { TRegDataType::rdInteger, "\xfe\xff\xff\xff"s }));
    EXPECT_EQ(this->Stored(root, "FontBold"), (TRegValue { TRegDataType::rdInteger, "\x01\0\0\0"s }));
    EXPECT_EQ(this->Stored(root, "FirstUse"), (TRegValue { TRegDataType::rdInteger, "\0\0\0\0"s }));
    EXPECT_EQ(this->Stored(root, "CustomText"), (TRegValue { TRegDataType::rdString, "TAR\xE9X\0"s }));
    EXPECT_EQ(this->Stored(root, "FontName"), (TRegValue { TRegDataType::rdString, "\0"s }));
}

TYPED_TEST_P(RegistryStoreContract, TheRegistryObjectKeepsItsRulesOverTheStore)
{
    using namespace std::string_literals;
    {
        TRegistry registry(this->Store());
        ASSERT_TRUE(registry.OpenKey(this->Root, true));
        registry.WriteInteger("Speed", -3);
        registry.WriteBool("FontBold", true);
        registry.WriteString("FontName", "Lucida Console");
    }
    auto key = this->Store().OpenKey(this->Root, false);
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(key->Set("Wide", { TRegDataType::rdBinary, "\x01\x02\x03\x04\x05"s }));
    ASSERT_TRUE(key->Set("Short", { TRegDataType::rdBinary, "\x01\x02"s }));
    // A store may or may not add the missing terminator; either way the
    // text is the same.
    ASSERT_TRUE(key->Set("Unterminated", { TRegDataType::rdString, "abc"s }));

    TRegistry registry(this->Store());
    ASSERT_TRUE(registry.OpenKey(this->Root, false));
    EXPECT_EQ(registry.ReadInteger("Speed"), -3);
    EXPECT_TRUE(registry.ReadBool("FontBold"));
    EXPECT_EQ(registry.ReadString("FontName"), "Lucida Console");
    EXPECT_EQ(registry.ReadString("Missing"), "");
    EXPECT_EQ(registry.ReadString("Unterminated"), "abc");
    EXPECT_TRUE(registry.ValueExists("speed"));
    EXPECT_FALSE(registry.ValueExists("Missing"));

    struct TError {
        std::string Expected;
        std::function<void()> Call;
    };
    const TError errors[] = {
        { "Failed to get data for 'Missing'", [&] { registry.ReadInteger("Missing"); } },
        { "Failed to get data for 'Wide'", [&] { registry.ReadInteger("Wide"); } },
        { "Invalid data type for 'Short'", [&] { registry.ReadInteger("Short"); } },
        // A string too long for an integer fails on its size before its kind.
        { "Failed to get data for 'FontName'", [&] { registry.ReadBool("FontName"); } },
        { "Invalid data type for 'Speed'", [&] { registry.ReadString("Speed"); } },
    };
    for (const TError& error : errors) {
        try {
            error.Call();
            ADD_FAILURE() << "no exception, expected: " << error.Expected;
        } catch (const ERegistryException& e) {
            EXPECT_EQ(e.what(), error.Expected);
        }
    }
}

TYPED_TEST_P(RegistryStoreContract, AKeyRemovedWhileOpenTakesItsSubkeysReadsEmptyAndRefusesWrites)
{
    using namespace std::string_literals;
    const std::string removed = this->Root + "\\Key";
    ASSERT_NE(this->Create(removed + "\\Sub"), nullptr);
    ASSERT_NE(this->Create(removed + "0"), nullptr);
    auto key = this->Store().OpenKey(removed, false);
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(key->Set("A", { TRegDataType::rdString, "a\0"s }));
    TRegistry registry(this->Store());
    ASSERT_TRUE(registry.OpenKey(removed, false));

    this->UnderTest.RemoveKey("SOFTWARE\\tarvextest\\KEY");
    EXPECT_EQ(this->Store().OpenKey(removed, false), nullptr);
    EXPECT_EQ(this->Store().OpenKey(removed + "\\Sub", false), nullptr);
    EXPECT_NE(this->Store().OpenKey(removed + "0", false), nullptr) << "a key whose name only starts alike stays";
    EXPECT_FALSE(key->Set("A", { TRegDataType::rdString, "b\0"s }));
    EXPECT_FALSE(key->Query("A").has_value());
    EXPECT_EQ(registry.ReadString("A"), "");
    try {
        registry.WriteInteger("Speed", 1);
        ADD_FAILURE() << "a write to a removed key succeeded";
    } catch (const ERegistryException& e) {
        EXPECT_STREQ(e.what(), "Failed to set data for 'Speed'");
    }
    EXPECT_EQ(this->Store().OpenKey(removed, false), nullptr) << "a write brought the removed key back";
}

REGISTER_TYPED_TEST_SUITE_P(RegistryStoreContract, EveryValueKindComesBackAsStored,
    KeysAreMadeOnlyWhenAskedAndWithTheirParents, NamesAndPathsIgnoreCase, WritesStoreTheExactBytes,
    TheRegistryObjectKeepsItsRulesOverTheStore, AKeyRemovedWhileOpenTakesItsSubkeysReadsEmptyAndRefusesWrites);

} // namespace Tarvex::Testing
