#include "support/EngineFixture.h"

#include <set>
#include <string>

namespace Tarvex::Testing {
namespace {

// The screen is 1280x1024 throughout, a size no window here takes, so a
// grid over the screen and one over the window are never alike.
class EngineFollowWindow : public EngineFixture {
protected:
    void StartOnWindow(int width, int height, TRandom& random)
    {
        Engine.reset();
        Target.reset();
        Platform = std::make_unique<TEngineTestPlatform>(Store, random, 1280, 1024);
        Target = std::make_unique<TBitmapTarget>(Platform->Glyphs(), width, height, TGridCover::gcWindow);
        Engine = std::make_unique<MoveTimer>(*Platform, *Target, Travel);
    }

    // Share of the pixels of columns left..right-1 that are not black.
    double LitShare(int left, int right)
    {
        long lit = 0;
        for (int y = 0; y < Screen().Height(); ++y)
            for (int x = left; x < right; ++x)
                lit += Screen().Pixel(x, y) != clBlack;
        return static_cast<double>(lit) / (static_cast<double>(right - left) * Screen().Height());
    }
};

// One window grown, kept, shrunk, grown past the grid's capacity and shrunk
// below a cell: each new size wipes the window and the whole grid (the
// screen's reset) at the next frame and gives the grid of a screen that
// size; the same size again changes nothing.
TEST_F(EngineFollowWindow, TheNextFrameSizesTheGridFromTheNewClientArea)
{
    struct TCase {
        int Width, Height;
        int ColCount, RowCount;
        bool Wipes;
    };
    const TCase cases[] = {
        { 2560, 1440, 106, 60, true },
        { 2560, 1440, 106, 60, false },
        { 640, 480, 26, 20, true },
        { 4000, 3200, 160, 128, true },
        { 20, 100, 0, 4, true },
        { 1920, 1080, 80, 45, true },
    };
    TRecord().StoreIn(Store);
    StartOnWindow(1920, 1080, Scripted);
    Engine->CharPool.clear();
    ASSERT_EQ(Engine->ColCount, 80);
    ASSERT_EQ(Engine->RowCount, 45);
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height);
        Target->SetSize(c.Width, c.Height);
        FillGrid('X');
        PaintAll(Marker);
        Scripted.Bounds.clear();

        Engine->Step();

        EXPECT_EQ(Engine->ColCount, c.ColCount);
        EXPECT_EQ(Engine->RowCount, c.RowCount);
        EXPECT_EQ(Engine->GlyphBitmap.Width(), 24) << "cells keep their size";
        // A quiet frame draws four numbers and nothing on the grid; a wipe
        // draws one spawn flag for each of the 161 columns before them.
        ASSERT_EQ(Scripted.Bounds.size(), c.Wipes ? 161u + 4u : 4u);
        for (int col = 0; col <= MoveTimer::MaxColCount; ++col)
            for (int row = 0; row <= MoveTimer::MaxRowCount; ++row)
                ASSERT_EQ(Engine->CharGrid[col][row], c.Wipes ? ' ' : 'X') << "cell " << col << "," << row;
        for (int y = 0; y < c.Height; y += 7)
            for (int x = 0; x < c.Width; x += 7)
                ASSERT_EQ(Screen().Pixel(x, y), c.Wipes ? clBlack : Marker) << "pixel " << x << "," << y;
    }
}

// The fault seen on a root window that grew: the rain stayed over the old
// width, and the strip it grew by stayed black.
TEST_F(EngineFollowWindow, RainFillsTheStripAWindowGrewBy)
{
    TRecord().Set("Tracers", 5).Set("Scrolling", 5).Set("Density", 9).StoreIn(Store);
    StartOnWindow(1920, 1080, Seeded);
    for (int frame = 0; frame < 20; ++frame)
        Engine->Step();

    Target->SetSize(2560, 1440);
    for (int frame = 0; frame < 200; ++frame)
        Engine->Step();

    // Right of the last column of the grid over 1920 pixels.
    const double strip = LitShare(1944, 2560);
    const double before = LitShare(0, 1920);
    EXPECT_GT(strip, before / 2) << "strip " << strip << ", the old width " << before;
    EXPECT_GT(LitShare(2520, 2560), before / 4) << "the last whole column and the part beyond";
}

// Shrunk while drops run, shocks ring and columns scroll: from the next
// frame on, no glyph, drop or ring lies beyond the new grid.
TEST_F(EngineFollowWindow, AfterShrinkingEverythingStaysInsideTheSmallerGrid)
{
    TRecord()
        .Set("Tracers", 5)
        .Set("Erasers", 3)
        .Set("Scrolling", 9)
        .Set("Density", 9)
        .Set("Shocks", 9)
        .Set("CustomText", "ab c")
        .Set("CustomOften", 9)
        .Set("TextA7", 1)
        .StoreIn(Store);
    StartOnWindow(2560, 1440, Seeded);
    for (int frame = 0; frame < 120; ++frame)
        Engine->Step();
    ASSERT_GT(Engine->LastDrop, 0);

    Target->SetSize(500, 310);
    const std::string drawable = Engine->CharPool + Engine->CustomText + " ";
    const std::set<std::uint8_t> allowed(drawable.begin(), drawable.end());
    for (int frame = 1; frame <= 150; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        Engine->Step();
        ASSERT_EQ(Engine->ColCount, 20);
        ASSERT_EQ(Engine->RowCount, 12);
        for (int col = 0; col <= MoveTimer::MaxColCount; ++col)
            for (int row = 0; row <= MoveTimer::MaxRowCount; ++row) {
                const std::uint8_t cell = Engine->CharGrid[col][row];
                if (col > 20 || row > 12)
                    ASSERT_EQ(cell, ' ') << "cell " << col << "," << row << " lies beyond the grid";
                else
                    ASSERT_TRUE(allowed.count(cell)) << "cell " << col << "," << row << " holds " << int(cell);
            }
        for (int i = 0; i <= Engine->LastDrop; ++i) {
            ASSERT_LE(Engine->DropCol[i], 20);
            ASSERT_LE(Engine->DropRow[i], 12);
        }
        if (Engine->ShockErasing || Engine->ShockGrowing) {
            ASSERT_LE(Engine->ShockCol, 20);
            ASSERT_LE(Engine->ShockRow, 12);
        }
    }
}

// The saver's own modes rain over the whole screen as it was at start,
// whatever the window does.
TEST_F(EngineFollowWindow, AGridOverTheScreenIgnoresTheWindowsSize)
{
    StartQuiet({ .ScreenWidth = 1920, .ScreenHeight = 1080, .TargetWidth = 152, .TargetHeight = 112 });
    ASSERT_EQ(Engine->ColCount, 80);
    ASSERT_EQ(Engine->RowCount, 45);
    Engine->CharGrid[70][40] = 'K';

    Target->SetSize(2560, 1440);
    Engine->Step();

    EXPECT_EQ(Engine->ColCount, 80);
    EXPECT_EQ(Engine->RowCount, 45);
    EXPECT_EQ(Engine->CharGrid[70][40], 'K') << "no wipe";
}

} // namespace
} // namespace Tarvex::Testing
