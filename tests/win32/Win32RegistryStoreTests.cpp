#include "platform/core/Registry.h"
#include "platform/win32/Win32RegistryStore.h"
#include "platform/win32/WinApi.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Tarvex {
namespace {

constexpr const char* kTestKey = "Software\\TarvexTest";

using namespace std::string_literals;

// Every test starts without the test key and leaves none behind.
class Win32RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey); }
    void TearDown() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey);
        HKEY left = nullptr;
        EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, kTestKey, 0, KEY_READ, &left), ERROR_SUCCESS);
        if (left)
            RegCloseKey(left);
    }

    std::unique_ptr<TRegistryKey> Create(const std::string& path = kTestKey)
    {
        auto key = Store.OpenKey(path, true);
        EXPECT_NE(key, nullptr) << path;
        return key;
    }

    TWin32RegistryStore Store;
};

} // namespace

TEST_F(Win32RegistryStoreTest, EveryValueKindComesBackAsStored)
{
    const std::vector<std::pair<std::string, TRegValue>> values {
        { "Sz", { TRegDataType::rdString, "Courier New\0"s } },
        { "EmptySz", { TRegDataType::rdString, "\0"s } },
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
        auto key = Create();
        ASSERT_NE(key, nullptr);
        for (const auto& [name, value] : values)
            EXPECT_TRUE(key->Set(name, value)) << name;
    }
    // Read through a key opened afresh, so nothing comes from the writer.
    auto key = Store.OpenKey(kTestKey, false);
    ASSERT_NE(key, nullptr);
    for (const auto& [name, value] : values) {
        const std::optional<TRegValue> read = key->Query(name);
        ASSERT_TRUE(read.has_value()) << name;
        EXPECT_EQ(static_cast<std::uint32_t>(read->Type), static_cast<std::uint32_t>(value.Type)) << name;
        EXPECT_EQ(read->Data, value.Data) << name;
    }
}

TEST_F(Win32RegistryStoreTest, MissingKeysAndValues)
{
    EXPECT_EQ(Store.OpenKey(kTestKey, false), nullptr);
    auto deep = Create(std::string(kTestKey) + "\\One\\Two");
    ASSERT_NE(deep, nullptr);
    EXPECT_NE(Store.OpenKey(std::string(kTestKey) + "\\One", false), nullptr) << "parents are created too";
    EXPECT_FALSE(deep->Query("Absent").has_value());
    EXPECT_FALSE(deep->Query("").has_value()) << "an unset default value is missing";
}

TEST_F(Win32RegistryStoreTest, NamesAndPathsIgnoreCase)
{
    auto key = Create();
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(key->Set("FontName", { TRegDataType::rdString, "Arial\0"s }));
    auto other = Store.OpenKey("SOFTWARE\\tarvextest", false);
    ASSERT_NE(other, nullptr);
    const auto read = other->Query("FONTNAME");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Data, "Arial\0"s);
}

TEST_F(Win32RegistryStoreTest, ANameWithAZeroByteIsNeitherReadNorWritten)
{
    auto key = Create();
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(key->Set("Speed", { TRegDataType::rdInteger, "\x01\0\0\0"s }));
    EXPECT_FALSE(key->Set("Speed\0Shadow"s, { TRegDataType::rdInteger, "\x02\0\0\0"s }));
    EXPECT_FALSE(key->Query("Speed\0Shadow"s).has_value());
    EXPECT_EQ(key->Query("Speed")->Data, "\x01\0\0\0"s);
    EXPECT_EQ(Store.OpenKey(std::string(kTestKey) + "\0Other"s, true), nullptr);
}

TEST_F(Win32RegistryStoreTest, TheRegistryObjectKeepsItsRulesOverTheSystemRegistry)
{
    {
        TRegistry registry(Store);
        EXPECT_FALSE(registry.OpenKey(kTestKey, false));
        ASSERT_TRUE(registry.OpenKey(kTestKey, true));
        registry.WriteInteger("Speed", -3);
        registry.WriteBool("FontBold", true);
        registry.WriteString("FontName", "Lucida Console");
    }
    auto key = Store.OpenKey(kTestKey, false);
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(key->Set("Wide", { TRegDataType::rdBinary, "\x01\x02\x03\x04\x05"s }));
    ASSERT_TRUE(key->Set("Short", { TRegDataType::rdBinary, "\x01\x02"s }));
    // The system may or may not add the missing terminator; either way the
    // text is the same.
    ASSERT_TRUE(key->Set("Unterminated", { TRegDataType::rdString, "abc"s }));

    TRegistry registry(Store);
    ASSERT_TRUE(registry.OpenKey(kTestKey, false));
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

    // A key deleted while open refuses to store anything.
    ASSERT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey), ERROR_SUCCESS);
    EXPECT_EQ(registry.ReadString("FontName"), "");
    try {
        registry.WriteInteger("Speed", 1);
        ADD_FAILURE() << "a write to a deleted key succeeded";
    } catch (const ERegistryException& e) {
        EXPECT_STREQ(e.what(), "Failed to set data for 'Speed'");
    }
}

} // namespace Tarvex
