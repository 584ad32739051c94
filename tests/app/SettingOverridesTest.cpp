/*
 * Starts the engine on a platform that lays settings given for one run over a base, and compares
 * what the engine ends up holding. In the first test each row fills the fixture's store,
 * StartEngine builds an engine over it, and the values come back as a TSeen to compare whole. The
 * second test goes below the engine and reads and writes through the registry over a real file, to
 * tell what stays in memory from what reaches the disk.
 */
#include "app/SettingOverrides.h"

#include "AppTestSupport.h"
#include "engine/BitmapTarget.h"
#include "engine/Unit2.h"
#include "platform/core/Registry.h"
#include "platform/linux/RegFileStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace Tarvex::Testing {
namespace {

using Settings::TOverride;
using Settings::TOverrideBase;
using Settings::TOverrides;
using Settings::TSetting;

// What an engine started on the platform holds, for the values the cases
// tell apart.
struct TSeen {
    // The rows below fill these members by position, so a member added or moved here shifts every
    // expected value.
    bool FirstUse;
    int Speed, Interval, Tracers, Shocks, CellSize;
    std::string CustomText;
    bool Mirror, TextA3;
    friend bool operator==(const TSeen&, const TSeen&) = default;
};

// Lets a failed EXPECT_EQ print both sides by name; the flags come out as 0 or 1.
std::ostream& operator<<(std::ostream& out, const TSeen& s)
{
    return out << "FirstUse " << s.FirstUse << ", Speed " << s.Speed << ", Interval " << s.Interval << ", Tracers "
               << s.Tracers << ", Shocks " << s.Shocks << ", CellSize " << s.CellSize << ", CustomText '"
               << s.CustomText << "', Mirror " << s.Mirror << ", TextA3 " << s.TextA3;
}

class SettingOverrides : public ProgramFixture {
protected:
    // Constructing the engine is enough, as the settings are read by then and no move is run. The
    // result holds copies, because the engine and the platform under it end with this call.
    TSeen StartEngine(const TOverrides& overrides)
    {
        TOverriddenPlatform platform(Platform, overrides);
        TBitmapTarget target(platform.Glyphs(), ScreenWidth, ScreenHeight);
        MouseTravelBudget travel;
        MoveTimer engine(platform, target, travel);
        return TSeen { engine.FirstUse, engine.Speed, engine.Interval, engine.Tracers, engine.Shocks, engine.CellSize,
            engine.CustomText, engine.MirrorGlyphs, engine.TextA3 };
    }
};

// Speed stands here twice on purpose: 0 comes first and 3 last, so a run that shows Speed 3 proves
// the later entry wins.
const std::vector<TOverride> Given { { TSetting::Speed, 0 }, { TSetting::FontMirror, false },
    { TSetting::CustomText, std::string("abc") }, { TSetting::Speed, 3 } };

TEST_F(SettingOverrides, TheEngineRunsWithThemOverTheirBase)
{
    struct TCase {
        const char* Name;
        std::function<void(TMemoryRegistryStore&)> Arrange;
        TOverrides Overrides;
        TSeen Expect;
    };
    // Interval is never stored by these cases but follows Speed: the rows expect 30 for Speed 1,
    // 10 for 2 and 0 for 3.
    const TSeen firstUse { true, 2, 10, 4, 0, 24, "TARVEX", true, false };
    // The engine's own first-use values, but for the ones given; the last
    // of two wins.
    const TSeen firstUseGiven { false, 3, 0, 4, 0, 24, "abc", false, false };
    // Speed, Tracers, Shocks and TextA3 differ from the first-use values, so a row shows which
    // base it ran on.
    const auto saved = [](TMemoryRegistryStore& s) {
        TStoredRecord()
            .Set("Speed", 1)
            .Set("Tracers", 5)
            .Set("Shocks", 2)
            .Set("TextA3", 1)
            .Set("FontMirror", 1)
            .StoreIn(s);
    };
    // Replaces the number 5 by the text "5". Over the stored record the reading stops there: Speed
    // 3 has been taken by then, but CustomText stays empty although "abc" is given.
    const auto savedWithTextTracers = [&](TMemoryRegistryStore& s) {
        saved(s);
        s.Put(Settings::KeyPath, "Tracers", Sz("5"));
    };
    const auto nothing = [](TMemoryRegistryStore&) {};
    constexpr TOverrideBase record = TOverrideBase::StoredRecord;
    constexpr TOverrideBase firstUseBase = TOverrideBase::FirstUse;
    const TCase cases[] = {
        { "nothing stored, nothing given", nothing, { record, {} }, firstUse },
        { "nothing stored", nothing, { record, Given }, firstUseGiven },
        { "FirstUse stored true",
            [&](auto& s) {
                // The saved values are put in as well, so that Tracers 4 instead of 5 shows that a
                // stored FirstUse of 1 sets them aside.
                saved(s);
                s.Put(Settings::KeyPath, "FirstUse", Dword(1));
            },
            { record, Given }, firstUseGiven },
        { "a saved record, nothing given", saved, { record, {} }, { false, 1, 30, 5, 2, 24, "TARVEX", true, true } },
        { "a saved record", saved, { record, Given }, { false, 3, 0, 5, 2, 24, "abc", false, true } },
        // What stops the reading of the stored record still stops it.
        { "a saved record with Tracers stored as text", savedWithTextTracers, { record, Given },
            { false, 3, 0, 0, 0, 24, "", false, false } },
        // Over the first-use values nothing stored shows, nor stops the reading.
        { "over first use, nothing stored, nothing given", nothing, { firstUseBase, {} },
            { false, 2, 10, 4, 0, 24, "TARVEX", true, false } },
        { "over first use, a saved record, nothing given", saved, { firstUseBase, {} },
            { false, 2, 10, 4, 0, 24, "TARVEX", true, false } },
        { "over first use, a saved record", saved, { firstUseBase, Given }, firstUseGiven },
        { "over first use, Tracers stored as text", savedWithTextTracers, { firstUseBase, Given }, firstUseGiven },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The store is shared by all rows; without this a row would inherit the values of the one
        // before.
        Store.Clear();
        c.Arrange(Store);
        EXPECT_EQ(StartEngine(c.Overrides), c.Expect);
    }
}

// Given for one run, never kept: a file store beneath is not touched,
// while what the program itself writes (the panel's OK) still reaches it.
TEST_F(SettingOverrides, NothingGivenIsWrittenButWritesStillGoThrough)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarvex-overrides-test";
    // Clears what an earlier run may have left when an ASSERT ended it before the cleanup at the
    // end.
    std::filesystem::remove_all(folder);
    std::ostringstream errors;
    TRegFileStore file(folder / "registry.reg", errors);
    TStoredRecord().Set("Speed", 1).StoreIn(file);
    // Opens the file anew at each call, so it compares what is on disk and not what the store
    // holds in memory.
    const auto text = [&] {
        std::ifstream in(folder / "registry.reg");
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = text();

    THeadlessPlatform onFile(file, Random, ScreenWidth, ScreenHeight);
    TOverriddenPlatform platform(onFile, { TOverrideBase::StoredRecord, Given });
    TRegistry reader(platform.Registry());
    ASSERT_TRUE(reader.OpenKey(Settings::KeyPath, false));
    EXPECT_EQ(reader.ReadInteger("Speed"), 3);
    EXPECT_EQ(reader.ReadString("CustomText"), "abc");
    EXPECT_EQ(text(), before) << "reading the given values wrote nothing";

    TRegistry writer(platform.Registry());
    ASSERT_TRUE(writer.OpenKey(Settings::KeyPath, true));
    writer.WriteInteger("Tracers", 4);
    // Asked of the file store itself, beneath the overrides, where a given value could not hide
    // the stored one.
    EXPECT_EQ(file.Get(Settings::KeyPath, "Tracers"), Dword(4));
    EXPECT_EQ(file.Get(Settings::KeyPath, "Speed"), Dword(1)) << "the stored speed stays";
    EXPECT_NE(text(), before);
    EXPECT_EQ(errors.str(), "");
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace Tarvex::Testing
