/*
 * Starts an engine against an in-memory registry store and a scripted random source, then compares
 * the state it holds with worked-out expectations. An expectation is built by copying a base one,
 * either untouched start values or a record read as far as the font name, and changing the fields
 * a case affects. The order in which the engine reads its settings matters throughout: a failed
 * read ends the reading, so an expectation also tells how far it got. Each case arranges the store
 * first and starts the engine afterwards, because the settings are read during the start.
 */
#include "support/EngineFixture.h"
#include "support/GlyphClasses.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Tarvex::Testing {
namespace {

// What an engine holds once it has started.
struct TExpect {
    bool FirstUse;
    // The two base expectations fill this struct by position, so a field added or moved here must
    // be added or moved in both of their initializer lists too. Neighbouring ints would otherwise
    // swap without a compile error.
    int Speed, Interval, Tracers, Erasers, Density, Scrolling, Shocks, ShockChance, CustomSubtle, CustomOften, CellSize;
    std::string CustomText, FontName;
    bool FontBold, Mirror, FontFlash;
    std::string Classes; // TextA1 to TextA7
    bool Idle, CustomActive;
    std::string CharPool;
    // How many rounds of 161 random draws, each with bound 3, the start makes; 2 therefore stands
    // for 322 recorded draws.
    int Wipes;
};

TExpect FirstUseValues()
{
    // The class string 1100000 and the pool belong together: the first flag adds the digits and
    // the second the capitals. CustomActive is false, as the seventh flag is off and CustomOften
    // is only 3.
    return { true, 2, 10, 4, 4, 4, 4, 0, 0, 9, 3, 24, "TARVEX", "Courier New", true, true, true, "1100000", true, false,
        Digits + Capitals, 2 };
}

// A read that failed leaves its value and every later one as the engine
// started them; the cell size, which has no usable start value, is 24.
TExpect StartValues()
{
    // Interval 100 goes with no reading at all: a Speed of 0 that was really read gives 150. The
    // pair 0 and 100 thus shows that the start stopped before deriving the interval.
    return { false, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 24, "", "", false, false, false, "0000000", false, false, "", 1 };
}

// A saved record whose values all differ from the first-use ones.
TRecord DistinctRecord()
{
    // CellSize is stored as a step, not in pixels: 2 becomes a cell of 16. TextA4 is stored as 2
    // to show that a nonzero number other than 1 also reads as true.
    return TRecord()
        .Set("Speed", 1)
        .Set("Tracers", 2)
        .Set("Erasers", 3)
        .Set("Density", 5)
        .Set("Scrolling", 6)
        .Set("Shocks", 4)
        .Set("CustomSubtle", 7)
        .Set("CustomOften", 8)
        .Set("CellSize", 2)
        .Set("CustomText", "abc")
        .Set("FontName", "DejaVu Serif")
        .Set("FontBold", 0)
        .Set("FontMirror", 1)
        .Set("FontFlash", 1)
        .Set("TextA1", 0)
        .Set("TextA2", 1)
        .Set("TextA3", 1)
        .Set("TextA4", 2)
        .Set("TextA5", 0)
        .Set("TextA6", 1)
        .Set("TextA7", 1)
        .Set("Idle", 1);
}

// State after a read that stops just behind FontName; whatever is read later keeps its start
// value. Speed 1 gives the interval 30, and Shocks 4 gives the chance 5 * 4 * 4 * 4 = 320.
TExpect ReadUpToFontName()
{
    TExpect e = StartValues();
    e.Speed = 1;
    e.Interval = 30;
    e.Tracers = 2;
    e.Erasers = 3;
    e.Density = 5;
    e.Scrolling = 6;
    e.Shocks = 4;
    e.ShockChance = 320;
    e.CustomSubtle = 7;
    e.CustomOften = 8;
    e.CellSize = 16;
    e.CustomText = "abc";
    e.FontName = "DejaVu Serif";
    return e;
}

class EngineStartup : public EngineFixture {
protected:
    // Takes the engine as Start left it. Beyond the stored settings it checks what is derived from
    // them, the random draws made on the way, and that the drawing state is ready for a first
    // frame.
    void ExpectStartedWith(const TExpect& e)
    {
        EXPECT_EQ(Engine->FirstUse, e.FirstUse);
        EXPECT_EQ(Engine->Speed, e.Speed);
        EXPECT_EQ(Engine->Interval, e.Interval);
        EXPECT_EQ(Engine->Tracers, e.Tracers);
        EXPECT_EQ(Engine->Erasers, e.Erasers);
        EXPECT_EQ(Engine->Density, e.Density);
        EXPECT_EQ(Engine->Scrolling, e.Scrolling);
        EXPECT_EQ(Engine->Shocks, e.Shocks);
        EXPECT_EQ(Engine->ShockChance, e.ShockChance);
        EXPECT_EQ(Engine->CustomSubtle, e.CustomSubtle);
        EXPECT_EQ(Engine->CustomOften, e.CustomOften);
        EXPECT_EQ(Engine->CellSize, e.CellSize);
        EXPECT_EQ(Engine->FontSize, e.CellSize - 1);
        EXPECT_EQ(Engine->CustomText, e.CustomText);
        EXPECT_EQ(Engine->FontName, e.FontName);
        EXPECT_EQ(Engine->FontBold, e.FontBold);
        EXPECT_EQ(Engine->MirrorGlyphs, e.Mirror);
        EXPECT_EQ(Engine->FontFlash, e.FontFlash);
        // The seven flags are joined into one string such as 0111011, so that a failure shows the
        // whole pattern at once.
        const bool classes[] = { Engine->TextA1, Engine->TextA2, Engine->TextA3, Engine->TextA4, Engine->TextA5,
            Engine->TextA6, Engine->TextA7 };
        std::string flags;
        for (bool on : classes)
            flags.push_back(on ? '1' : '0');
        EXPECT_EQ(flags, e.Classes);
        EXPECT_EQ(Engine->Idle, e.Idle);
        EXPECT_EQ(Engine->Priority(), e.Idle ? TThreadPriority::tpIdle : TThreadPriority::tpNormal);
        EXPECT_EQ(Engine->CustomActive, e.CustomActive);
        EXPECT_EQ(Engine->CharPool, e.CharPool);
        // Compares the complete list of bounds asked for, so one extra draw anywhere in the start,
        // or one with another bound, fails here as well.
        EXPECT_EQ(Scripted.Bounds, std::vector<std::int32_t>(161 * e.Wipes, 3)) << "each wipe draws 161 spawn flags";
        EXPECT_EQ(Scripted.RandomizeCount, 1);

        // A cell of 24 gives 1024 / 24 = 42 columns and 768 / 24 = 32 rows, a cell of 16 gives 64
        // by 48. The division drops a partial column, and the caps of 160 and 128 hold for very
        // small cells.
        EXPECT_EQ(Engine->ColCount, std::min(1024 / e.CellSize, 160));
        EXPECT_EQ(Engine->RowCount, std::min(768 / e.CellSize, 128));
        EXPECT_EQ(Engine->LastDrop, -1);
        EXPECT_TRUE(Engine->FirstFrame);
        EXPECT_EQ(Engine->FlashClock, 0);
        EXPECT_FALSE(Engine->FlashPhase);
        EXPECT_FALSE(Engine->ShockGrowing || Engine->ShockErasing);
        EXPECT_EQ(Engine->GlyphBitmap.Width(), e.CellSize);
        EXPECT_EQ(Engine->MirrorBitmap.Height(), e.CellSize);
        EXPECT_FALSE(Engine->Started()) << "the worker waits for the main window to start it";

        // The font read at start-up reaches the glyph bitmap made after it.
        Engine->DrawCell(1, 1, 'W', CellKind::ckNormal);
        EXPECT_EQ(CellPixels(1, 1), ReferenceCell('W', Medium));
    }
};

TEST_F(EngineStartup, ReadsTheRecordOrFallsBackAsFarAsItGot)
{
    struct TCase {
        const char* Name;
        std::function<void(TMemoryRegistryStore&)> Arrange;
        TExpect Expect;
    };
    // The whole record is read. Flags 0111011 build the pool in class order: capitals, small
    // letters, bytes 1 to 31, bytes 128 to 255 and last the custom text. CustomActive follows from
    // TextA7 being on and CustomOften being 8.
    TExpect savedA = ReadUpToFontName();
    savedA.FirstUse = false;
    savedA.Mirror = true;
    savedA.FontFlash = true;
    savedA.Classes = "0111011";
    savedA.Idle = true;
    savedA.CustomActive = true;
    savedA.CharPool = Capitals + Smalls + Bytes(1, 31) + Bytes(128, 255) + "abc";
    savedA.Wipes = 2;

    // Also read to the end, yet Wipes stays 1, so the second wipe depends on the values that
    // differ from savedA and not on a complete read. CustomOften is still 8 here, but with TextA7
    // off the custom text is not active.
    TExpect savedB = ReadUpToFontName();
    savedB.FontBold = true;
    savedB.Classes = "1000100";
    savedB.CharPool = Digits + Bytes(33, 95);

    // These expectations pin the reading order: Speed comes first, then Tracers and Erasers, then
    // Density. A bad Density therefore leaves the three before it as stored and everything behind
    // it at its start value.
    TExpect readToSpeed = StartValues();
    TExpect readToDensity = StartValues();
    readToDensity.Speed = 1;
    readToDensity.Interval = 30;
    readToDensity.Tracers = 2;
    readToDensity.Erasers = 3;
    // CustomText is read after CellSize and before FontName, so a wrong type there keeps the 16
    // pixel cell but loses both strings.
    TExpect readToCustomText = ReadUpToFontName();
    readToCustomText.CustomText = "";
    readToCustomText.FontName = "";
    // A missing string does not end the reading as a missing number does. The default custom text
    // also has to reach the pool, as TextA7 is on.
    TExpect emptyStrings = savedA;
    emptyStrings.CustomText = "TARVEX";
    emptyStrings.FontName = "Courier New";
    emptyStrings.CharPool = Capitals + Smalls + Bytes(1, 31) + Bytes(128, 255) + "TARVEX";

    // The cases fall into two groups. Trouble with the key or with FirstUse itself gives the full
    // first-use set; trouble after FirstUse was read as false keeps what was read so far and does
    // not fall back on the first-use set.
    const TCase cases[] = {
        { "no key", [](auto&) {}, FirstUseValues() },
        { "key cannot be opened",
            [](auto& s) {
                // The record is stored before the key is denied, so its distinct values would show
                // up if the engine got at them after all.
                DistinctRecord().StoreIn(s);
                s.DenyOpen(Settings::KeyPath);
            },
            FirstUseValues() },
        { "FirstUse true: nothing else is read", [](auto& s) { DistinctRecord().Set("FirstUse", 1).StoreIn(s); },
            FirstUseValues() },
        { "FirstUse missing", [](auto& s) { DistinctRecord().Remove("FirstUse").StoreIn(s); }, FirstUseValues() },
        { "FirstUse stored as a string", [](auto& s) { DistinctRecord().Set("FirstUse", "0").StoreIn(s); },
            FirstUseValues() },
        { "saved record", [](auto& s) { DistinctRecord().StoreIn(s); }, savedA },
        { "saved record with the flags the other way",
            [](auto& s) {
                DistinctRecord()
                    .Set("FontBold", 1)
                    .Set("FontMirror", 0)
                    .Set("FontFlash", 0)
                    .Set("TextA1", 1)
                    .Set("TextA2", 0)
                    .Set("TextA3", 0)
                    .Set("TextA4", 0)
                    .Set("TextA5", 1)
                    .Set("TextA6", 0)
                    .Set("TextA7", 0)
                    .Set("Idle", 0)
                    .StoreIn(s);
            },
            savedB },
        { "FontBold stored as a string", [](auto& s) { DistinctRecord().Set("FontBold", "1").StoreIn(s); },
            ReadUpToFontName() },
        { "Speed missing", [](auto& s) { DistinctRecord().Remove("Speed").StoreIn(s); }, readToSpeed },
        { "Density stored as a string", [](auto& s) { DistinctRecord().Set("Density", "5").StoreIn(s); },
            readToDensity },
        { "CustomText stored as a number", [](auto& s) { DistinctRecord().Set("CustomText", 7).StoreIn(s); },
            readToCustomText },
        { "empty strings take their defaults and reading goes on",
            [](auto& s) { DistinctRecord().Set("CustomText", "").Set("FontName", "").StoreIn(s); }, emptyStrings },
        { "missing strings take their defaults and reading goes on",
            [](auto& s) { DistinctRecord().Remove("CustomText").Remove("FontName").StoreIn(s); }, emptyStrings },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both must be replaced before Arrange runs: a denied key or leftover value would carry
        // over into the next case, and the recorded draws would add up and no longer match the
        // exact count.
        Store = TMemoryRegistryStore();
        Scripted = TScriptedRandom();
        c.Arrange(Store);
        Start();
        ExpectStartedWith(c.Expect);
    }
}

TEST_F(EngineStartup, ValuesAreBroughtIntoRangeWhenRead)
{
    using TField = std::int32_t MoveTimer::*;
    // Field is the member that holds the stored value after it was brought into range; Derived is
    // a second member computed from it, or null where the case checks none.
    struct TCase {
        const char* Name;
        std::int32_t Stored;
        TField Field;
        std::int32_t Expected;
        TField Derived;
        std::int32_t DerivedExpected;
    };
    // Most values are clamped to the nearest end, so Speed 7 becomes 3 and -1 becomes 0. The two
    // Custom numbers differ below zero: they take their first-use values, 9 and 3. ShockChance is
    // 5 times the cube of the clamped Shocks, so 10 is cut to 9 and gives 5 * 729 = 3645.
    const TCase cases[] = {
        { "Speed", 7, &MoveTimer::Speed, 3, &MoveTimer::Interval, 0 },
        { "Speed", -1, &MoveTimer::Speed, 0, &MoveTimer::Interval, 150 },
        { "Speed", 2, &MoveTimer::Speed, 2, &MoveTimer::Interval, 10 },
        { "Tracers", 7, &MoveTimer::Tracers, 5, nullptr, 0 },
        { "Tracers", -1, &MoveTimer::Tracers, 0, nullptr, 0 },
        { "Erasers", 6, &MoveTimer::Erasers, 5, nullptr, 0 },
        { "Erasers", -3, &MoveTimer::Erasers, 0, nullptr, 0 },
        { "Density", 10, &MoveTimer::Density, 9, nullptr, 0 },
        { "Density", -1, &MoveTimer::Density, 0, nullptr, 0 },
        { "Scrolling", 12, &MoveTimer::Scrolling, 9, nullptr, 0 },
        { "Scrolling", -1, &MoveTimer::Scrolling, 0, nullptr, 0 },
        { "Shocks", 9, &MoveTimer::Shocks, 9, &MoveTimer::ShockChance, 3645 },
        { "Shocks", 10, &MoveTimer::Shocks, 9, &MoveTimer::ShockChance, 3645 },
        { "Shocks", 3, &MoveTimer::Shocks, 3, &MoveTimer::ShockChance, 135 },
        { "Shocks", -1, &MoveTimer::Shocks, 0, &MoveTimer::ShockChance, 0 },
        { "CustomSubtle", -1, &MoveTimer::CustomSubtle, 9, nullptr, 0 },
        { "CustomSubtle", 12, &MoveTimer::CustomSubtle, 9, nullptr, 0 },
        { "CustomOften", -1, &MoveTimer::CustomOften, 3, nullptr, 0 },
        { "CustomOften", 12, &MoveTimer::CustomOften, 9, nullptr, 0 },
        { "CellSize", 9, &MoveTimer::CellSize, 90, &MoveTimer::FontSize, 89 },
        { "CellSize", -4, &MoveTimer::CellSize, 8, &MoveTimer::FontSize, 7 },
        { "CellSize", 5, &MoveTimer::CellSize, 48, &MoveTimer::FontSize, 47 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Name << " stored as " << c.Stored);
        TRecord().Set(c.Name, c.Stored).StoreIn(Store);
        Start();
        // Engine is a smart pointer without an operator for member pointers, so it is dereferenced
        // first.
        EXPECT_EQ((*Engine).*c.Field, c.Expected);
        if (c.Derived) {
            EXPECT_EQ((*Engine).*c.Derived, c.DerivedExpected);
        }
    }
}

TEST_F(EngineStartup, CustomTextStartsActiveOnlyWhenEnabledAndOften)
{
    struct TCase {
        int Often;
        bool TextA7, Active;
    };
    // The limit lies between 5 and 6. The test applies to the value after it was brought into
    // range: 12 becomes 9 and is active, while -1 becomes 3 and is not.
    for (const TCase& c : { TCase { 6, true, true }, TCase { 6, false, false }, TCase { 5, true, false },
             TCase { 9, true, true }, TCase { 12, true, true }, TCase { -1, true, false } }) {
        SCOPED_TRACE(testing::Message() << "CustomOften " << c.Often << ", TextA7 " << c.TextA7);
        TRecord().Set("CustomOften", c.Often).Set("TextA7", c.TextA7 ? 1 : 0).StoreIn(Store);
        Start();
        EXPECT_EQ(Engine->CustomActive, c.Active);
    }
}

TEST_F(EngineStartup, ConstructorResetsTheTravelBudget)
{
    Travel.Step(3);
    Travel.Step(3);
    // Two steps of 3 add 200 each. Without this check a budget that was never raised would let the
    // final comparison with 0 pass for nothing.
    ASSERT_EQ(Travel.Value(), 400);
    Start();
    EXPECT_EQ(Travel.Value(), 0);
}

// The cell size has no start value of its own; the engine falls back on the
// first-use size so that the grid and the bitmaps are usable.
TEST_F(EngineStartup, ReadingStoppedBeforeCellSizeStillGivesAUsableGrid)
{
    // Text where a number belongs makes the read of Speed fail, so none of the later settings, the
    // cell size included, is read.
    TRecord().Set("Speed", "fast").StoreIn(Store);
    Start();
    ASSERT_EQ(Engine->CellSize, 24);
    ASSERT_EQ(Engine->ColCount, 42);
    ASSERT_EQ(Engine->RowCount, 32);

    // No character class was read, so the pool is empty; picking must still yield a drawable
    // glyph, which is '0'.
    const std::uint8_t glyph = Engine->PickGlyph();
    EXPECT_EQ(glyph, '0');
    Engine->DrawCell(4, 3, glyph, CellKind::ckHead);
    EXPECT_EQ(CellPixels(4, 3), ReferenceCell(glyph, Bright));
    // Guards the comparison above, which would also hold if both the cell and its reference were
    // blank.
    EXPECT_NE(CellPixels(4, 3), std::vector<TColor>(24 * 24, clBlack)) << "the glyph shows";
    Engine->Step();
    EXPECT_FALSE(Engine->FirstFrame);
}

} // namespace
} // namespace Tarvex::Testing
