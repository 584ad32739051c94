#include "support/EngineFixture.h"
#include "support/GlyphClasses.h"

#include <string>
#include <vector>

namespace Tarvex::Testing {
namespace {

class EngineGlyphPool : public EngineFixture {
protected:
    void SetClasses(const std::string& flags)
    {
        bool* classes[] = { &Engine->TextA1, &Engine->TextA2, &Engine->TextA3, &Engine->TextA4, &Engine->TextA5,
            &Engine->TextA6, &Engine->TextA7 };
        for (int i = 0; i < 7; ++i)
            *classes[i] = flags[i] == '1';
    }
};

TEST_F(EngineGlyphPool, PoolHoldsTheEnabledClassesInOrder)
{
    struct TCase {
        const char* Flags; // TextA1 to TextA7
        std::string CustomText;
        std::string Pool;
    };
    const std::string sixClasses = Digits + Capitals + Smalls + Bytes(1, 31) + Bytes(33, 95) + Bytes(128, 255);
    const TCase cases[] = {
        { "0000000", "TARVEX", "" },
        { "1111110", "TARVEX", sixClasses },
        { "1111111", "a b", sixClasses + "a b" },
        { "1000100", "TARVEX", Digits + Bytes(33, 95) },
        { "0100001", "Zed", Capitals + "Zed" },
        { "0010010", "", Smalls + Bytes(128, 255) },
        { "0000001", "", "" },
    };
    ASSERT_EQ(sixClasses.size(), 284u);
    StartQuiet();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Flags);
        SetClasses(c.Flags);
        Engine->CustomText = c.CustomText;
        Engine->BuildCharPool();
        EXPECT_EQ(Engine->CharPool, c.Pool);
        Engine->BuildCharPool();
        EXPECT_EQ(Engine->CharPool, c.Pool) << "building again starts from an empty pool";
    }
}

TEST_F(EngineGlyphPool, PickGlyphDrawsPhaseCustomShareAndPosition)
{
    struct TCase {
        const char* Name;
        bool TextA7, ActiveBefore;
        int Often, Subtle;
        std::string Text, Pool;
        std::vector<std::int32_t> Script;
        std::uint8_t Glyph;
        std::vector<std::int32_t> Bounds;
        bool ActiveAfter;
    };
    const TCase cases[] = {
        { "no custom text: one draw from the pool", false, false, 9, 9, "XYZ", "ABC", { 2 }, 'C', { 3 }, false },
        { "empty pool gives a zero without drawing", false, false, 9, 9, "XYZ", "", {}, '0', {}, false },
        { "phase kept between re-decisions", true, false, 9, 9, "XYZ", "ABC", { 5, 1 }, 'B', { 3000, 3 }, false },
        { "re-decision turns the text on", true, false, 3, 9, "XYZ", "ABC", { 0, 2, 10, 1 }, 'Y', { 3000, 9, 81, 3 },
            true },
        { "re-decision turns the text off", true, true, 3, 9, "XYZ", "ABC", { 0, 3, 0 }, 'A', { 3000, 9, 3 }, false },
        { "active, share met", true, true, 3, 2, "XYZ", "ABC", { 7, 3, 2 }, 'Z', { 3000, 81, 3 }, true },
        { "active, share missed", true, true, 3, 2, "XYZ", "ABCD", { 7, 4, 3 }, 'D', { 3000, 81, 4 }, true },
        { "active, subtle 0 never takes the text", true, true, 3, 0, "XYZ", "ABC", { 7, 0, 1 }, 'B', { 3000, 81, 3 },
            true },
        { "active with an empty text skips the share", true, true, 9, 9, "", "ABC", { 7, 0 }, 'A', { 3000, 3 }, true },
        { "active, empty text and empty pool", true, true, 9, 9, "", "", { 7 }, '0', { 3000 }, true },
        { "the text may give a space", true, true, 9, 9, "A B", "", { 7, 80, 1 }, ' ', { 3000, 81, 3 }, true },
    };
    StartQuiet();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine->TextA7 = c.TextA7;
        Engine->CustomActive = c.ActiveBefore;
        Engine->CustomOften = c.Often;
        Engine->CustomSubtle = c.Subtle;
        Engine->CustomText = c.Text;
        Engine->CharPool = c.Pool;
        Scripted.Bounds.clear();
        for (std::int32_t value : c.Script)
            Scripted.Append({ value });

        EXPECT_EQ(Engine->PickGlyph(), c.Glyph);
        EXPECT_EQ(Scripted.Bounds, c.Bounds);
        EXPECT_EQ(Engine->CustomActive, c.ActiveAfter);
        EXPECT_EQ(Scripted.Remaining(), 0u);
    }
}

// Over many glyphs, with a real generator: the phase flips only at a
// re-decision, and how often and how plainly it shows follow the settings.
TEST_F(EngineGlyphPool, PhasesOverManyGlyphs)
{
    StartQuiet({ .SeededRandom = true });
    Engine->CharPool = Digits;
    Engine->CustomText = "XYZ";
    Engine->TextA7 = true;
    Engine->CustomSubtle = 9;

    // Always: once on, every glyph comes from the text.
    Engine->CustomOften = 9;
    Engine->CustomActive = true;
    for (int i = 0; i < 20000; ++i) {
        const char glyph = static_cast<char>(Engine->PickGlyph());
        ASSERT_NE(Engine->CustomText.find(glyph), std::string::npos) << "glyph " << i;
        ASSERT_TRUE(Engine->CustomActive);
    }

    // Never: the first re-decision turns it off for good.
    Engine->CustomOften = 0;
    int picks = 0;
    while (Engine->CustomActive && picks < 200000) {
        Engine->PickGlyph();
        ++picks;
    }
    ASSERT_FALSE(Engine->CustomActive) << "no re-decision in " << picks << " glyphs";
    for (int i = 0; i < 20000; ++i) {
        const char glyph = static_cast<char>(Engine->PickGlyph());
        ASSERT_NE(Digits.find(glyph), std::string::npos) << "glyph " << i;
        ASSERT_FALSE(Engine->CustomActive);
    }
}

} // namespace
} // namespace Tarvex::Testing
