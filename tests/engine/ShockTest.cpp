#include "support/EngineFixture.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace Tarvex::Testing {
namespace {

using TCells = std::set<std::pair<int, int>>;

// The ring of radius r around a centre well inside the grid: the cells at
// exactly r steps, counting diagonal steps as one.
TCells Ring(int col, int row, int r)
{
    TCells cells;
    for (int c = col - r; c <= col + r; ++c)
        for (int y = row - r; y <= row + r; ++y)
            if (std::max(std::abs(c - col), std::abs(y - row)) == r)
                cells.insert({ c, y });
    return cells;
}

TCells Union(const TCells& a, const TCells& b)
{
    TCells u = a;
    u.insert(b.begin(), b.end());
    return u;
}

// The whole grid is visible, so every drawn cell can be seen: before each
// frame the target is painted with the marker, and a drawn cell is one the
// frame replaced entirely.
class EngineShock : public EngineFixture {
protected:
    void SetUp() override
    {
        StartQuiet({ .TargetWidth = 43 * 24, .TargetHeight = 33 * 24 });
        ASSERT_EQ(Engine->ColCount, 42);
        ASSERT_EQ(Engine->RowCount, 32);
        Engine->Shocks = 1;
        Engine->ShockChance = 5;
        FillGrid('K');
    }

    TCells DrawnCells()
    {
        TCells drawn;
        for (int c = 0; c <= Engine->ColCount; ++c)
            for (int r = 0; r <= Engine->RowCount; ++r) {
                int marked = 0;
                for (TColor pixel : CellPixels(c, r))
                    marked += pixel == Marker;
                if (marked == 0)
                    drawn.insert({ c, r });
                else if (marked != Cell() * Cell())
                    ADD_FAILURE() << "cell " << c << "," << r << " is partly drawn";
            }
        return drawn;
    }

    // One shock step; checks what it drew: the growing ring bright, the
    // erasing ring black, nothing else.
    void ExpectFrame(const TCells& grown, const TCells& erased)
    {
        PaintAll(Marker);
        Scripted.Bounds.clear();
        Engine->UpdateShock();
        EXPECT_EQ(DrawnCells(), Union(grown, erased));
        const std::vector<TColor> bright = ReferenceCell('0', Bright);
        for (const auto& [c, r] : grown)
            EXPECT_EQ(CellPixels(c, r), bright) << "grown cell " << c << "," << r;
        for (const auto& [c, r] : erased)
            EXPECT_TRUE(CellIs(c, r, clBlack)) << "erased cell " << c << "," << r;
    }
};

TEST_F(EngineShock, WorkedTimelineGrowsFourRingsAndErasesSix)
{
    const int col = 20, row = 15;
    Scripted.Append({ 0, col, row, 0, /* keep growing */ 1, 1, 1, /* stop */ 0 });
    const TCells none;

    {
        SCOPED_TRACE("frame 0");
        ExpectFrame(Ring(col, row, 1), none);
        EXPECT_EQ(Scripted.Bounds, (std::vector<std::int32_t> { 3645, 43, 33, 4, 10 }));
        EXPECT_TRUE(Engine->ShockGrowing && Engine->ShockErasing);
        EXPECT_EQ(Engine->ShockCol, col);
        EXPECT_EQ(Engine->ShockRow, row);
    }

    struct TFrame {
        int Grown, Erased; // -1: none
        bool Growing, Erasing;
    };
    const TFrame frames[] = {
        { 2, -1, true, true },
        { 3, 0, true, true },
        { 4, 1, false, true },
        { -1, 2, false, true },
        { -1, 3, false, true },
        { -1, 4, false, true },
        { -1, 5, false, false },
    };
    for (int f = 0; f < 7; ++f) {
        SCOPED_TRACE(testing::Message() << "frame " << f + 1);
        const TFrame& frame = frames[f];
        ExpectFrame(frame.Grown < 0 ? none : Ring(col, row, frame.Grown),
            frame.Erased < 0 ? none : Ring(col, row, frame.Erased));
        EXPECT_EQ(Engine->ShockGrowing, frame.Growing);
        EXPECT_EQ(Engine->ShockErasing, frame.Erasing);
        EXPECT_EQ(Scripted.Bounds, frame.Grown < 0 ? std::vector<std::int32_t> {} : std::vector<std::int32_t> { 10 });
    }
    EXPECT_EQ(Engine->ShockRadius, 0);
    EXPECT_EQ(Engine->EraseRadius, 0);

    {
        SCOPED_TRACE("frame 8: idle again, a new start may be drawn");
        Scripted.Append({ 5 });
        ExpectFrame(none, none);
        EXPECT_EQ(Scripted.Bounds, (std::vector<std::int32_t> { 3645 }));
        EXPECT_FALSE(Engine->ShockErasing);
    }

    for (int c = 0; c < MoveTimer::GridColumns; ++c)
        for (int r = 0; r < MoveTimer::GridRows; ++r)
            ASSERT_EQ(Engine->CharGrid[c][r], 'K') << "rings never touch the grid, cell " << c << "," << r;
}

TEST_F(EngineShock, CentreOnTheLeftEdgeClampsItsRingsOntoColumnZero)
{
    Scripted.Append({ 0, 0, 15, 0, 1, /* no new start in frame 5 */ 5 });
    const TCells none;
    const TCells block { { 0, 14 }, { 1, 14 }, { 0, 15 }, { 1, 15 }, { 0, 16 }, { 1, 16 } };
    TCells ring2;
    for (int c = 0; c <= 2; ++c)
        ring2.insert({ { c, 13 }, { c, 17 } });
    for (int r = 13; r <= 17; ++r)
        ring2.insert({ { 0, r }, { 2, r } });

    {
        SCOPED_TRACE("frame 0");
        ExpectFrame(block, none);
        EXPECT_FALSE(Engine->ShockGrowing) << "ring 2 would cross the edge";
    }
    struct TFrame {
        const char* Name;
        TCells Erased;
        bool Erasing;
    };
    const TFrame frames[] = {
        { "frame 1", none, true },
        { "frame 2", { { 0, 15 } }, true },
        { "frame 3", block, true },
        { "frame 4", ring2, false },
        { "frame 5", none, false },
    };
    for (const TFrame& frame : frames) {
        SCOPED_TRACE(frame.Name);
        ExpectFrame(none, frame.Erased);
        EXPECT_EQ(Engine->ShockErasing, frame.Erasing);
    }
}

TEST_F(EngineShock, CentreInACornerGrowsATwoByTwoBlock)
{
    struct TCase {
        int Col, Row;
        TCells Block;
    };
    const TCase cases[] = {
        { 0, 0, { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } } },
        { 42, 32, { { 41, 31 }, { 42, 31 }, { 41, 32 }, { 42, 32 } } },
        { 42, 0, { { 41, 0 }, { 42, 0 }, { 41, 1 }, { 42, 1 } } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "corner " << c.Col << "," << c.Row);
        Engine->ShockGrowing = false;
        Engine->ShockErasing = false;
        Scripted.Append({ 0, c.Col, c.Row, 3, 1 });
        ExpectFrame(c.Block, {});
        EXPECT_FALSE(Engine->ShockGrowing);
        EXPECT_EQ(Engine->EraseRadius, -4) << "started at -5, one frame counted";
    }
}

TEST_F(EngineShock, StartChanceFollowsShocks)
{
    struct TCase {
        int Shocks, Chance;
        std::vector<std::int32_t> Script;
        std::vector<std::int32_t> Bounds;
        bool Starts;
    };
    const TCase cases[] = {
        { 0, 0, {}, {}, false },
        { 1, 5, { 4, 0, 0, 0, 1 }, { 3645, 43, 33, 4, 10 }, true },
        { 1, 5, { 5 }, { 3645 }, false },
        { 9, 3645, { 3644, 10, 10, 0, 1 }, { 3645, 43, 33, 4, 10 }, true },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Shocks " << c.Shocks << ", first draw "
                                        << (c.Script.empty() ? -1 : c.Script.front()));
        Engine->ShockGrowing = false;
        Engine->ShockErasing = false;
        Engine->Shocks = c.Shocks;
        Engine->ShockChance = c.Chance;
        Scripted.Bounds.clear();
        for (std::int32_t value : c.Script)
            Scripted.Append({ value });
        Engine->UpdateShock();
        EXPECT_EQ(Scripted.Bounds, c.Bounds);
        EXPECT_EQ(Engine->ShockErasing, c.Starts);
    }
}

} // namespace
} // namespace Tarvex::Testing
