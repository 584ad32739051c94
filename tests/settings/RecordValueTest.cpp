/*
 * Checks how WriteSetting and ReadSetting carry typed values to and from a registry kept in
 * memory. The fixture opens the settings key, and the tests put values into the store or look at
 * them there directly, so a write is not judged only by reading it back. Several tests loop over
 * the Values table, so a setting added to it is covered without a change here.
 */
#include "settings/RecordValue.h"
#include "platform/core/MemoryRegistryStore.h"
#include "platform/core/Registry.h"
#include "settings/SettingsRecord.h"

#include "support/RegValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tarvex::Settings {
namespace {

using Testing::Dword;
using Testing::Sz;

// One value for each alternative of the variant, none of them zero, false or empty, so that none
// can pass for a default.
const std::vector<TRecordValue> OneOfEachKind { std::int32_t { 7 }, true, std::string("TARVEX") };

bool IsOfKind(const TRecordValue& value, TValueKind kind)
{
    switch (kind) {
    case TValueKind::vkInteger:
        return std::holds_alternative<std::int32_t>(value);
    case TValueKind::vkBoolean:
        return std::holds_alternative<bool>(value);
    case TValueKind::vkString:
        return std::holds_alternative<std::string>(value);
    }
    // Reached only for a number that is none of the enumerators. Without a default label, a
    // compiler can warn when a new kind has no case.
    return false;
}

// Every kind needs an entry in OneOfEachKind, because the search result is dereferenced without a
// look at the end.
const TRecordValue& OneOfKind(TValueKind kind)
{
    return *std::find_if(
        OneOfEachKind.begin(), OneOfEachKind.end(), [&](const TRecordValue& value) { return IsOfKind(value, kind); });
}

class RecordValueTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test's body from running without an open key.
    void SetUp() override { ASSERT_TRUE(Registry.OpenKey(KeyPath, true)); }

    // Declared before Registry, which is built on it: members are created in this order and
    // destroyed in reverse.
    TMemoryRegistryStore Store;
    TRegistry Registry { Store };
};

TEST_F(RecordValueTest, AValueOfAnotherKindIsRefusedBeforeAnythingIsWritten)
{
    for (const TValueSpec& row : Values) {
        SCOPED_TRACE(std::string(row.Name));
        // The marker goes directly into the store, as a string even for numeric settings, so a
        // refused write that still touched the value would show.
        Store.Put(KeyPath, row.Name, Sz("before"));
        for (const TRecordValue& value : OneOfEachKind) {
            if (IsOfKind(value, row.Kind))
                continue;
            SCOPED_TRACE(value.index());
            EXPECT_THROW(WriteSetting(Registry, row.Setting, value), std::logic_error);
            EXPECT_EQ(Store.Get(KeyPath, row.Name), Sz("before"));
        }
    }
    // Refused writes have added no value under any other name either.
    EXPECT_EQ(Store.Keys().at("SOFTWARE\\TARVEX300").Values.size(), Values.size());
}

TEST_F(RecordValueTest, EachKindIsStoredAsTheRegistryHoldsItAndReadsBack)
{
    struct TCase {
        TSetting Setting;
        TRecordValue Value;
        TRegValue Stored;
    };
    // The -3 lies outside the 0 to 3 that the command line allows for the speed, yet is stored as
    // given: the kind is checked here, not the range. The text holds the single byte E9, which is
    // not valid UTF-8 in this place, so the bytes must pass through unchanged.
    const std::vector<TCase> cases {
        { TSetting::Speed, std::int32_t { -3 }, Dword(-3) },
        { TSetting::FontBold, true, Dword(1) },
        { TSetting::FirstUse, false, Dword(0) },
        { TSetting::CustomText, std::string("R\xE9IN"), Sz("R\xE9IN") },
        { TSetting::FontName, std::string(), Sz("") },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.Setting)));
        WriteSetting(Registry, c.Setting, c.Value);
        EXPECT_EQ(Store.Get(KeyPath, NameOf(c.Setting)), c.Stored);
        EXPECT_EQ(ReadSetting(Registry, c.Setting), c.Value);
    }
}

// A Boolean is an integer compared with zero on reading; a string setting
// never takes a number.
TEST_F(RecordValueTest, ReadingFollowsTheSettingsKind)
{
    // The number 2 separates the kinds: an integer setting returns it as it is, and a Boolean must
    // turn it into true although it is not 1.
    for (const TValueSpec& row : Values)
        Store.Put(KeyPath, row.Name, Dword(2));
    for (const TValueSpec& row : Values) {
        SCOPED_TRACE(std::string(row.Name));
        switch (row.Kind) {
        case TValueKind::vkInteger:
            EXPECT_EQ(ReadSetting(Registry, row.Setting), TRecordValue { std::int32_t { 2 } });
            break;
        case TValueKind::vkBoolean:
            EXPECT_EQ(ReadSetting(Registry, row.Setting), TRecordValue { true });
            break;
        case TValueKind::vkString:
            EXPECT_THROW(ReadSetting(Registry, row.Setting), ERegistryException);
            break;
        }
    }
}

// Registry names ignore case, so two settings whose names differ only in
// case would share one stored value.
TEST_F(RecordValueTest, EverySettingHasAValueOfItsOwn)
{
    for (const TValueSpec& row : Values)
        WriteSetting(Registry, row.Setting, OneOfKind(row.Kind));
    EXPECT_EQ(Store.Keys().at("SOFTWARE\\TARVEX300").Values.size(), Values.size());
}

TEST_F(RecordValueTest, AMissingValueRaisesTheRegistrysErrorExceptForAString)
{
    // The key is open but nothing has been written to it, so these values do not exist.
    EXPECT_THROW(ReadSetting(Registry, TSetting::Speed), ERegistryException);
    EXPECT_THROW(ReadSetting(Registry, TSetting::FontBold), ERegistryException);
    // A missing string reads as an empty one, so a caller cannot tell it from an empty string that
    // was stored.
    EXPECT_EQ(ReadSetting(Registry, TSetting::CustomText), TRecordValue { std::string() });
}

} // namespace
} // namespace Tarvex::Settings
