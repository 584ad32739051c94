#include "support/EngineFixture.h"

#include <vector>

namespace Tarvex::Testing {
namespace {

class EngineGrid : public EngineFixture { };

TEST_F(EngineGrid, SizesFollowTheWholeScreenAndAreCapped)
{
    struct TCase {
        int Width, Height, SizeIndex;
        int CellSize, ColCount, RowCount;
    };
    const TCase cases[] = {
        { 1920, 1080, 0, 8, 160, 128 },
        { 1024, 768, 3, 24, 42, 32 },
        { 1280, 1024, 0, 8, 160, 128 },
        { 1280, 1024, 7, 90, 14, 11 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height << " index " << c.SizeIndex);
        TRecord().Set("CellSize", c.SizeIndex).StoreIn(Store);
        Start({ .ScreenWidth = c.Width, .ScreenHeight = c.Height });
        EXPECT_EQ(Engine->CellSize, c.CellSize);
        EXPECT_EQ(Engine->FontSize, c.CellSize - 1);
        EXPECT_EQ(Engine->ColCount, c.ColCount);
        EXPECT_EQ(Engine->RowCount, c.RowCount);
        EXPECT_EQ(Engine->GlyphBitmap.Width(), c.CellSize);
        EXPECT_EQ(Engine->GlyphBitmap.Height(), c.CellSize);
        EXPECT_EQ(Engine->MirrorBitmap.Width(), c.CellSize);
        EXPECT_EQ(Engine->MirrorBitmap.Height(), c.CellSize);
    }
}

// The target reaches past the screen's right and bottom edges, so the test
// sees that the wipe paints the screen and nothing beyond it.
TEST_F(EngineGrid, ResetScreenWipesGridDropsShockAndExactlyTheScreen)
{
    constexpr int screenWidth = 1000, screenHeight = 700;
    StartQuiet({ .ScreenWidth = screenWidth, .ScreenHeight = screenHeight, .TargetWidth = 1040, .TargetHeight = 720 });
    FillGrid('X');
    for (bool& flag : Engine->SpawnFlag)
        flag = true;
    Engine->LastDrop = 5;
    Engine->ShockGrowing = true;
    Engine->ShockErasing = true;
    Engine->FlashPhase = true;
    PaintAll(Marker);
    std::vector<int> draws;
    for (int c = 0; c <= 160; ++c) {
        draws.push_back(c * 7 % 3);
        Scripted.Append({ draws.back() });
    }

    Engine->ResetScreen();

    EXPECT_EQ(Scripted.Bounds, std::vector<std::int32_t>(161, 3)) << "one draw per column, 0 to 160";
    for (int c = 0; c <= 160; ++c) {
        EXPECT_EQ(Engine->SpawnFlag[c], draws[c] == 0) << "column " << c;
        for (int r = 0; r <= 128; ++r)
            ASSERT_EQ(Engine->CharGrid[c][r], ' ') << "cell " << c << "," << r;
    }
    EXPECT_EQ(Engine->LastDrop, -1);
    EXPECT_FALSE(Engine->ShockGrowing);
    EXPECT_FALSE(Engine->ShockErasing);
    EXPECT_TRUE(Engine->FlashPhase) << "the wipe leaves the flash phase alone";
    for (int y = 0; y < Screen().Height(); ++y)
        for (int x = 0; x < Screen().Width(); ++x) {
            const bool onScreen = x < screenWidth && y < screenHeight;
            ASSERT_EQ(Screen().Pixel(x, y), onScreen ? clBlack : Marker) << "pixel " << x << "," << y;
        }
}

TEST_F(EngineGrid, SetMirrorWipesOnlyWhenTheValueChanges)
{
    StartQuiet();
    ASSERT_FALSE(Engine->MirrorGlyphs);
    Engine->CharGrid[3][4] = 'K';
    PaintAll(Marker);

    Engine->SetMirror(false);
    EXPECT_FALSE(Engine->MirrorGlyphs);
    EXPECT_TRUE(Scripted.Bounds.empty()) << "no wipe, so no spawn flags drawn";
    EXPECT_EQ(Screen().Pixel(0, 0), Marker);
    EXPECT_EQ(Screen().Pixel(1023, 767), Marker);
    EXPECT_EQ(Engine->CharGrid[3][4], 'K');

    Engine->SetMirror(true);
    EXPECT_TRUE(Engine->MirrorGlyphs);
    EXPECT_EQ(Scripted.Bounds.size(), 161u);
    EXPECT_EQ(Screen().Pixel(0, 0), clBlack);
    EXPECT_EQ(Screen().Pixel(1023, 767), clBlack);
    EXPECT_EQ(Engine->CharGrid[3][4], ' ');

    PaintAll(Marker);
    Scripted.Bounds.clear();
    Engine->SetMirror(true);
    EXPECT_TRUE(Scripted.Bounds.empty());
    EXPECT_EQ(Screen().Pixel(512, 384), Marker);

    Engine->SetMirror(false);
    EXPECT_FALSE(Engine->MirrorGlyphs);
    EXPECT_EQ(Scripted.Bounds.size(), 161u);
    EXPECT_EQ(Screen().Pixel(512, 384), clBlack);
}

} // namespace
} // namespace Tarvex::Testing
