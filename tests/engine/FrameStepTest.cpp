#include "support/EngineFixture.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Tarvex::Testing {
namespace {

class EngineFrameStep : public EngineFixture { };

// A frame draws in a fixed order: flicker tries, scroll count, the spawn
// value, its column, the two launch chances and the shock chance. With the
// script below nothing launches and no shock starts.
TEST_F(EngineFrameStep, FrameMakesItsDrawsInOrderAndReDecidesOneSpawnFlag)
{
    StartQuiet(
        {}, TRecord().Set("Tracers", 1).Set("Erasers", 2).Set("Shocks", 1).Set("Scrolling", 3).Set("Density", 2));
    Engine->SpawnFlag[7] = false;
    Scripted.Append({ 0, 0, /* spawn: */ 2, 7, /* launches: */ 1, 1, /* shock: */ 3644 });

    Engine->Step();

    EXPECT_EQ(Scripted.Bounds, (std::vector<std::int32_t> { 43, 16, 10, 43, 4, 3, 3645 }));
    EXPECT_TRUE(Engine->SpawnFlag[7]) << "2 is below Density + 1";
    EXPECT_EQ(Engine->LastDrop, -1);
    EXPECT_FALSE(Engine->ShockErasing);

    Scripted.Append({ 0, 0, 3, 7, 1, 1, 3644 });
    Engine->Step();
    EXPECT_FALSE(Engine->SpawnFlag[7]) << "3 is not below Density + 1";
}

TEST_F(EngineFrameStep, ScrollBoundGrowsWithTheSquareOfScrolling)
{
    struct TCase {
        int Scrolling, Bound;
    };
    StartQuiet();
    ASSERT_EQ(Engine->ColCount, 42);
    for (const TCase& c : { TCase { 0, 0 }, TCase { 1, 2 }, TCase { 2, 7 }, TCase { 3, 16 }, TCase { 4, 27 },
             TCase { 5, 42 }, TCase { 9, 137 } }) {
        SCOPED_TRACE(testing::Message() << "Scrolling " << c.Scrolling);
        Engine->Scrolling = c.Scrolling;
        Scripted.Bounds.clear();
        Engine->Step();
        ASSERT_GE(Scripted.Bounds.size(), 2u);
        EXPECT_EQ(Scripted.Bounds[1], c.Bound);
    }
}

TEST_F(EngineFrameStep, SpawnChanceFollowsDensity)
{
    struct TCase {
        int Density, Draw;
        bool Spawns;
    };
    StartQuiet();
    for (const TCase& c : { TCase { 0, 0, true }, TCase { 0, 1, false }, TCase { 9, 9, true }, TCase { 4, 4, true },
             TCase { 4, 5, false } }) {
        SCOPED_TRACE(testing::Message() << "Density " << c.Density << ", draw " << c.Draw);
        Engine->Density = c.Density;
        Engine->SpawnFlag[30] = !c.Spawns;
        Scripted.Append({ 0, 0, c.Draw, 30 });
        Engine->Step();
        EXPECT_EQ(Engine->SpawnFlag[30], c.Spawns);
    }
}

// The first frame blacks a fixed square whatever the screen; later frames
// never clear. The target is larger than that square to show its edge.
TEST_F(EngineFrameStep, FirstFrameBlacksTheFixedSquareOnce)
{
    StartQuiet({ .TargetWidth = 2200, .TargetHeight = 2150 });
    ASSERT_TRUE(Engine->FirstFrame);
    PaintAll(Marker);

    Engine->Step();

    EXPECT_FALSE(Engine->FirstFrame);
    for (int y = 0; y < Screen().Height(); ++y)
        for (int x = 0; x < Screen().Width(); ++x)
            ASSERT_EQ(Screen().Pixel(x, y), x < 2100 && y < 2100 ? clBlack : Marker) << "pixel " << x << "," << y;

    PaintAll(Marker);
    Engine->Step();
    for (int y = 0; y < Screen().Height(); y += 7)
        for (int x = 0; x < Screen().Width(); x += 7)
            ASSERT_EQ(Screen().Pixel(x, y), Marker) << "pixel " << x << "," << y;
}

TEST_F(EngineFrameStep, FlashPhaseTogglesWhenTheClockPassesTwoHundred)
{
    struct TCase {
        int Interval;
        std::function<bool(int)> TogglesOnFrame; // frames counted from 1
        std::vector<int> FirstClocks;
    };
    const TCase cases[] = {
        { 0, [](int) { return false; }, { 0, 0, 0, 0, 0, 0, 0, 0 } },
        { 10, [](int f) { return f == 21 || f == 41; }, { 10, 20, 30, 40, 50, 60, 70, 80 } },
        { 100, [](int f) { return f >= 3 && f % 2 == 1; }, { 100, 200, 100, 200, 100, 200, 100, 200 } },
        { 150, [](int f) { return f != 1 && f % 4 != 0; }, { 150, 100, 50, 200, 150, 100, 50, 200 } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Interval " << c.Interval);
        StartQuiet();
        ASSERT_EQ(Engine->FlashClock, 0);
        ASSERT_FALSE(Engine->FlashPhase);
        Engine->Interval = c.Interval;
        for (int frame = 1; frame <= 45; ++frame) {
            const bool before = Engine->FlashPhase;
            Engine->Step();
            ASSERT_EQ(Engine->FlashPhase != before, c.TogglesOnFrame(frame)) << "frame " << frame;
            if (frame <= static_cast<int>(c.FirstClocks.size())) {
                ASSERT_EQ(Engine->FlashClock, c.FirstClocks[frame - 1]) << "frame " << frame;
            }
        }
    }
}

// Many frames of a busy configuration with a real generator: the grid holds
// only glyphs that can be drawn, nothing is written beyond the grid in use,
// the drops and the shock stay in it, a shock follows the previous one at
// once at the highest setting, and the screen right of the last column in
// use stays black.
TEST_F(EngineFrameStep, ManyFramesKeepTheirStateInsideTheGrid)
{
    struct TCase {
        int Width, Height, SizeIndex;
    };
    for (const TCase& c : { TCase { 1024, 768, 3 }, TCase { 1000, 700, 2 }, TCase { 1920, 1080, 0 } }) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height << " index " << c.SizeIndex);
        TRecord()
            .Set("CellSize", c.SizeIndex)
            .Set("Tracers", 3)
            .Set("Erasers", 2)
            .Set("Scrolling", 5)
            .Set("Density", 6)
            .Set("Shocks", 9)
            .Set("CustomText", "ab c")
            .Set("CustomOften", 9)
            .Set("CustomSubtle", 5)
            .Set("TextA4", 1)
            .Set("TextA7", 1)
            .Set("FontMirror", 1)
            .StoreIn(Store);
        Start({ .ScreenWidth = c.Width, .ScreenHeight = c.Height, .SeededRandom = true });
        const std::string drawable = Engine->CharPool + Engine->CustomText + " ";
        const std::set<std::uint8_t> allowed(drawable.begin(), drawable.end());
        bool shockEndedLastFrame = false;
        int shocksEnded = 0;

        for (int frame = 1; frame <= 150; ++frame) {
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            const bool shockBefore = Engine->ShockErasing;
            Engine->Step();
            for (int col = 0; col <= MoveTimer::MaxColCount; ++col)
                for (int row = 0; row <= MoveTimer::MaxRowCount; ++row) {
                    const std::uint8_t cell = Engine->CharGrid[col][row];
                    if (col > Engine->ColCount || row > Engine->RowCount)
                        ASSERT_EQ(cell, ' ') << "cell " << col << "," << row << " lies beyond the grid in use";
                    else
                        ASSERT_TRUE(allowed.count(cell)) << "cell " << col << "," << row << " holds " << int(cell);
                }
            ASSERT_GE(Engine->LastDrop, -1);
            ASSERT_LT(Engine->LastDrop, 256);
            for (int i = 0; i <= Engine->LastDrop; ++i) {
                ASSERT_LE(Engine->DropCol[i], Engine->ColCount);
                ASSERT_LE(Engine->DropRow[i], Engine->RowCount);
            }
            if (Engine->ShockErasing) {
                ASSERT_GE(Engine->ShockCol, 0);
                ASSERT_LE(Engine->ShockCol, Engine->ColCount);
                ASSERT_GE(Engine->ShockRow, 0);
                ASSERT_LE(Engine->ShockRow, Engine->RowCount);
            }
            if (shockEndedLastFrame) {
                ASSERT_TRUE(Engine->ShockErasing) << "a new shock starts the frame after one ends";
            }
            shockEndedLastFrame = shockBefore && !Engine->ShockErasing;
            shocksEnded += shockEndedLastFrame;
        }
        EXPECT_GT(shocksEnded, 0);

        const int right = (Engine->ColCount + 1) * Engine->CellSize;
        for (int y = 0; y < Screen().Height(); ++y)
            for (int x = right; x < Screen().Width(); ++x)
                ASSERT_EQ(Screen().Pixel(x, y), clBlack) << "pixel " << x << "," << y;
    }
}

} // namespace
} // namespace Tarvex::Testing
