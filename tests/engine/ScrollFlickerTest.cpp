#include "support/EngineFixture.h"

#include <algorithm>
#include <vector>

namespace Tarvex::Testing {
namespace {

class EngineScrollFlicker : public EngineFixture {
protected:
    // Every pixel different, so a strip moved by a wrong amount shows.
    void PaintPattern()
    {
        for (int y = 0; y < Screen().Height(); ++y)
            for (int x = 0; x < Screen().Width(); ++x)
                Screen().SetPixel(x, y, MakeColor(x & 0xFF, y & 0xFF, ((x >> 8) | ((y >> 8) << 4)) + 1));
    }

    void FillColumn(int column)
    {
        for (int r = 0; r < MoveTimer::GridRows; ++r)
            Engine->CharGrid[column][r] = static_cast<std::uint8_t>('A' + r % 26);
    }

    std::vector<TColor> Snapshot()
    {
        const TSurface& s = Screen();
        std::vector<TColor> pixels;
        for (int y = 0; y < s.Height(); ++y)
            pixels.insert(pixels.end(), s.Row(y), s.Row(y) + s.Width());
        return pixels;
    }
};

// The strip runs to the bottom of the window, which here is taller than
// the screen the grid was sized from.
TEST_F(EngineScrollFlicker, ScrollColumnMovesItsStripAndGridDownOneCell)
{
    struct TCase {
        int Column;
        bool Spawn;
    };
    StartQuiet({ .TargetHeight = 1000 });
    ASSERT_EQ(Engine->ColCount, 42);
    ASSERT_EQ(Engine->RowCount, 32);
    const int size = Cell();
    const int height = Screen().Height();
    for (const TCase& c : { TCase { 0, false }, TCase { 17, true }, TCase { 42, false }, TCase { 42, true } }) {
        SCOPED_TRACE(testing::Message() << "column " << c.Column << (c.Spawn ? ", spawning" : ", draining"));
        FillGrid('z');
        FillColumn(c.Column);
        Engine->SpawnFlag[c.Column] = c.Spawn;
        Engine->LastDrop = -1;
        AddDrop(c.Column, 5, MoveTimer::dkTracer);
        PaintPattern();
        const std::vector<TColor> before = Snapshot();
        decltype(Engine->CharGrid) gridBefore;
        std::copy(&Engine->CharGrid[0][0], &Engine->CharGrid[0][0] + sizeof gridBefore, &gridBefore[0][0]);

        Engine->ScrollColumn(c.Column);

        const std::vector<TColor> top = ReferenceCell('0', Medium);
        const int left = c.Column * size;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < Screen().Width(); ++x) {
                TColor expected = before[y * Screen().Width() + x];
                if (x >= left && x < left + size) {
                    if (y >= size)
                        expected = before[(y - size) * Screen().Width() + x];
                    else
                        expected = c.Spawn ? top[y * size + x - left] : clBlack;
                }
                ASSERT_EQ(Screen().Pixel(x, y), expected) << "pixel " << x << "," << y;
            }
        EXPECT_EQ(Engine->DropRow[0], 5) << "drops do not move with the column";
        EXPECT_EQ(Engine->CharGrid[c.Column][0], c.Spawn ? '0' : ' ');
        for (int r = 0; r < Engine->RowCount; ++r)
            ASSERT_EQ(Engine->CharGrid[c.Column][r + 1], gridBefore[c.Column][r]) << "row " << r + 1;
        for (int col = 0; col < MoveTimer::GridColumns; ++col)
            if (col != c.Column) {
                for (int r = 0; r < MoveTimer::GridRows; ++r) {
                    ASSERT_EQ(Engine->CharGrid[col][r], 'z') << "cell " << col << "," << r;
                }
            }
    }
}

TEST_F(EngineScrollFlicker, ScrollColumnsDrawsEachColumnAndMayScrollOneTwice)
{
    StartQuiet();
    FillGrid(' ');
    FillColumn(5);
    FillColumn(9);
    Engine->SpawnFlag[5] = false;
    Engine->SpawnFlag[9] = false;
    Scripted.Append({ 5, 9, 5 });

    Engine->ScrollColumns(3);

    EXPECT_EQ(Scripted.Bounds, (std::vector<std::int32_t> { 43, 43, 43 }));
    EXPECT_EQ(Engine->CharGrid[5][0], ' ');
    EXPECT_EQ(Engine->CharGrid[5][1], ' ');
    EXPECT_EQ(Engine->CharGrid[5][2], 'A');
    EXPECT_EQ(Engine->CharGrid[5][12], 'K');
    EXPECT_EQ(Engine->CharGrid[9][0], ' ');
    EXPECT_EQ(Engine->CharGrid[9][1], 'A');

    for (int count : { 0, -3 }) {
        SCOPED_TRACE(count);
        Scripted.Bounds.clear();
        PaintAll(Marker);
        Engine->ScrollColumns(count);
        Engine->FlickerCells(count);
        EXPECT_TRUE(Scripted.Bounds.empty());
        EXPECT_EQ(Screen().Pixel(5 * 24, 24), Marker);
        EXPECT_EQ(Engine->CharGrid[5][2], 'A');
    }
}

TEST_F(EngineScrollFlicker, FlickerRedrawsOnlyCellsHoldingAGlyph)
{
    StartQuiet();
    Engine->CharPool = "QR";
    Engine->CharGrid[3][4] = 'H';
    PaintAll(Marker);
    Scripted.Append({ 3, 4, 1, /* empty: */ 5, 6, /* beyond the grid in use: */ 159, 127 });

    Engine->FlickerCells(3);

    EXPECT_EQ(Scripted.Bounds, (std::vector<std::int32_t> { 160, 128, 2, 160, 128, 160, 128 }))
        << "column, row, and a new glyph only for a cell that holds one";
    EXPECT_EQ(Engine->CharGrid[3][4], 'R');
    EXPECT_EQ(CellPixels(3, 4), ReferenceCell('R', Medium));
    EXPECT_EQ(Engine->CharGrid[5][6], ' ');
    EXPECT_TRUE(CellIs(5, 6, Marker)) << "an empty cell is not drawn";
    EXPECT_EQ(Engine->CharGrid[159][127], ' ');
}

} // namespace
} // namespace Tarvex::Testing
