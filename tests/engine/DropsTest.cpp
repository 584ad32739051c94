/*
 * Checks how the engine launches, moves and removes drops, which it keeps in the parallel arrays
 * DropCol, DropRow and DropKind, filled from index 0 to LastDrop. LaunchDrop appends at row 0
 * after asking the random source; AdvanceDrops moves each drop down one row, redraws the cells it
 * affects and takes out those that reach the bottom. Most tests place drops by hand, make one call
 * and compare list, grid and pixels; the last runs whole frames through Step.
 */
#include "support/EngineFixture.h"

#include <algorithm>
#include <vector>

namespace Tarvex::Testing {
namespace {

constexpr std::uint8_t Tracer = MoveTimer::dkTracer;
constexpr std::uint8_t Eraser = MoveTimer::dkEraser;

struct TDrop {
    int Col, Row;
    std::uint8_t Kind;
    friend bool operator==(const TDrop&, const TDrop&) = default;
    // Lets a failed comparison print drops readably, for example (3,1,tracer); a kind that is
    // neither of the two shows as a question mark.
    friend std::ostream& operator<<(std::ostream& out, const TDrop& d)
    {
        return out << "(" << d.Col << "," << d.Row
                   << (d.Kind == Tracer          ? ",tracer)"
                              : d.Kind == Eraser ? ",eraser)"
                                                 : ",?)");
    }
};

class EngineDrops : public EngineFixture {
protected:
    // LastDrop is an index, not a count: 2 means three drops, and -1 gives an empty list.
    std::vector<TDrop> Drops()
    {
        std::vector<TDrop> drops;
        for (int i = 0; i <= Engine->LastDrop; ++i)
            drops.push_back({ Engine->DropCol[i], Engine->DropRow[i], Engine->DropKind[i] });
        return drops;
    }
    void SetDrops(const std::vector<TDrop>& drops)
    {
        // -1 marks the list as empty, so that the first AddDrop lands at index 0 and the order
        // given is the order stored.
        Engine->LastDrop = -1;
        for (const TDrop& d : drops)
            AddDrop(d.Col, d.Row, d.Kind);
    }
};

TEST_F(EngineDrops, LaunchDrawsItsChanceByLevelThenTheColumn)
{
    struct TCase {
        const char* Name;
        int Level;
        std::uint8_t Kind;
        int LastDrop;
        // Script holds the numbers handed to the engine, Bounds the limits it must ask for, in
        // order. The two have equal length in each case, so a passing case leaves no number over
        // for the next.
        std::vector<std::int32_t> Script;
        std::vector<std::int32_t> Bounds;
        int Column; // -1: nothing appended
    };
    // The chance is drawn with bound 5 - Level, and 0 means launch. Level 1 asks for bound 4, gets
    // 0, then asks for a column with bound 43 (columns 0 to 42) and gets 17. Level 2 asks for
    // bound 3, gets 1 and stops there, without drawing a column.
    const TCase cases[] = {
        { "level 0 never draws", 0, Tracer, 1, {}, {}, -1 },
        { "a negative level never draws", -1, Eraser, 1, {}, {}, -1 },
        { "level 1, chance met", 1, Tracer, 1, { 0, 17 }, { 4, 43 }, 17 },
        { "level 2, chance missed", 2, Eraser, 1, { 1 }, { 3 }, -1 },
        { "level 3, chance met", 3, Eraser, 1, { 0, 42 }, { 2, 43 }, 42 },
        { "level 4 always", 4, Tracer, 1, { 0, 0 }, { 1, 43 }, 0 },
        { "level 5 always", 5, Eraser, -1, { 0, 9 }, { 0, 43 }, 9 },
        { "full list still draws the chance", 5, Tracer, 256, { 0 }, { 0 }, -1 },
        { "full list, level 1", 1, Eraser, 256, { 0 }, { 4 }, -1 },
        { "one below full appends the last", 5, Tracer, 255, { 0, 3 }, { 0, 43 }, 3 },
    };
    StartQuiet();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine->LastDrop = -1;
        if (c.LastDrop >= 1) {
            AddDrop(7, 12, Eraser);
            AddDrop(8, 3, Tracer);
        }
        // Raises the index past the two real drops to imitate a long list. The entries in between
        // are not set, which is why only the first two are compared below.
        if (c.LastDrop > Engine->LastDrop)
            Engine->LastDrop = static_cast<std::int16_t>(c.LastDrop);
        Scripted.Bounds.clear();
        for (std::int32_t value : c.Script)
            Scripted.Append({ value });

        Engine->LaunchDrop(c.Level, c.Kind);

        EXPECT_EQ(Scripted.Bounds, c.Bounds);
        if (c.Column < 0) {
            EXPECT_EQ(Engine->LastDrop, c.LastDrop);
        } else {
            // The highest index is 256: from 255 one more drop fits, while at 256 the chance is
            // still drawn but nothing is appended.
            ASSERT_EQ(Engine->LastDrop, c.LastDrop + 1);
            const int at = Engine->LastDrop;
            EXPECT_EQ(Engine->DropCol[at], c.Column);
            EXPECT_EQ(Engine->DropRow[at], 0);
            EXPECT_EQ(Engine->DropKind[at], c.Kind);
        }
        if (c.LastDrop >= 1) {
            const std::vector<TDrop> drops = Drops();
            EXPECT_EQ((std::vector<TDrop>(drops.begin(), drops.begin() + 2)),
                (std::vector<TDrop> { { 7, 12, Eraser }, { 8, 3, Tracer } }))
                << "earlier drops keep their places";
        }
    }
}

TEST_F(EngineDrops, TracerFirstFrameTurnsRowZeroMediumAndShowsItsHeadAtRowOne)
{
    // Two columns cover the opposite cases in one frame: a glyph above an empty cell, and a space
    // above a glyph.
    StartQuiet();
    Engine->CharGrid[3][0] = 'H'; // a glyph above an empty cell
    Engine->CharGrid[4][1] = 'K'; // a space above a glyph
    SetDrops({ { 3, 0, Tracer }, { 4, 0, Tracer } });
    PaintAll(Marker);

    Engine->AdvanceDrops();

    EXPECT_EQ(Drops(), (std::vector<TDrop> { { 3, 1, Tracer }, { 4, 1, Tracer } }));
    EXPECT_EQ(CellPixels(3, 0), ReferenceCell('H', Medium));
    EXPECT_EQ(Engine->CharGrid[3][0], 'H');
    EXPECT_EQ(Engine->CharGrid[3][1], '0') << "an empty cell gets a new glyph";
    EXPECT_EQ(CellPixels(3, 1), ReferenceCell('0', Bright));

    EXPECT_TRUE(CellIs(4, 0, clBlack)) << "a space behind the head is a black cell";
    EXPECT_EQ(Engine->CharGrid[4][0], ' ');
    EXPECT_EQ(Engine->CharGrid[4][1], 'K') << "a glyph in the way is kept";
    EXPECT_EQ(CellPixels(4, 1), ReferenceCell('K', Bright));

    // A drop moves one row per frame, so row 2 must be untouched.
    EXPECT_TRUE(CellIs(3, 2, Marker));
    EXPECT_TRUE(CellIs(4, 2, Marker));
}

TEST_F(EngineDrops, EraserEmptiesTheCellItEntersAndBlanksTwoAbove)
{
    struct TCase {
        int StartRow;
        int BlankedRow; // -1: none
    };
    StartQuiet();
    // The blanked row is two above the one entered. From row 6 the eraser enters 7 and blanks 5,
    // leaving 6 for the next frame; from row 0 it enters 1, and two above would be row -1, so
    // nothing is blanked.
    for (const TCase& c : { TCase { 0, -1 }, TCase { 1, 0 }, TCase { 6, 5 } }) {
        SCOPED_TRACE(testing::Message() << "from row " << c.StartRow);
        FillGrid('H');
        PaintAll(Marker);
        SetDrops({ { 5, c.StartRow, Eraser } });

        Engine->AdvanceDrops();

        const int r = c.StartRow + 1;
        EXPECT_EQ(Drops(), (std::vector<TDrop> { { 5, r, Eraser } }));
        EXPECT_EQ(CellPixels(5, r), ReferenceCell('H', Trail)) << "it shows the glyph in dark green";
        EXPECT_EQ(Engine->CharGrid[5][r], ' ') << "while the grid holds the cell as empty";
        EXPECT_TRUE(CellIs(5, r - 1, Marker));
        EXPECT_EQ(Engine->CharGrid[5][r - 1], 'H');
        if (c.BlankedRow >= 0) {
            EXPECT_TRUE(CellIs(5, c.BlankedRow, clBlack));
            EXPECT_EQ(Engine->CharGrid[5][c.BlankedRow], 'H') << "blanking keeps the grid's content";
        }
        // Covers the rows above the blanked one, 0 to 4 in the last case; in the other two the
        // loop does not run.
        for (int row = 0; row < c.BlankedRow; ++row)
            EXPECT_TRUE(CellIs(5, row, Marker)) << "row " << row;
    }
}

// The target shows row 32, which lies below a 768-pixel screen.
TEST_F(EngineDrops, DropsReachingTheBottomRowAreRemovedAndTheRestMoveOnceInOrder)
{
    struct TCase {
        const char* Name;
        std::vector<TDrop> Before;
    };
    const std::vector<TDrop> after { { 1, 6, Tracer }, { 4, 11, Eraser }, { 5, 1, Tracer } };
    // Both lists must end up the same. Adjacent endings would show a removal that skips the entry
    // sliding into the freed place; endings at both ends test the list's limits. A survivor moved
    // twice would be a row too far: (1,5) has to become (1,6), not (1,7).
    const TCase cases[] = {
        { "ending next to each other",
            { { 1, 5, Tracer }, { 2, 31, Tracer }, { 3, 31, Eraser }, { 4, 10, Eraser }, { 5, 0, Tracer } } },
        { "ending first and last",
            { { 3, 31, Eraser }, { 1, 5, Tracer }, { 4, 10, Eraser }, { 5, 0, Tracer }, { 2, 31, Tracer } } },
    };
    // Rows 0 to 32 are 33 rows, so the target is 33 * 24 = 792 pixels high, while the 768-pixel
    // screen still gives a RowCount of 32.
    StartQuiet({ .TargetHeight = 33 * 24 });
    ASSERT_EQ(Engine->RowCount, 32);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FillGrid('H');
        PaintAll(Marker);
        SetDrops(c.Before);

        Engine->AdvanceDrops();

        EXPECT_EQ(Drops(), after);
        EXPECT_EQ(Engine->LastDrop, 2);
        // The head would turn medium on the drop's next move, but a removed drop makes none.
        EXPECT_EQ(CellPixels(2, 32), ReferenceCell('H', Bright)) << "the tracer's head stays bright in the last row";
        EXPECT_EQ(CellPixels(2, 31), ReferenceCell('H', Medium));
        EXPECT_EQ(CellPixels(3, 32), ReferenceCell('H', Trail));
        EXPECT_EQ(Engine->CharGrid[3][32], ' ');
        // A moving eraser leaves the row above it for its next frame. An ending one has no next
        // frame, so it blanks 31 along with 30, the usual two above.
        EXPECT_TRUE(CellIs(3, 31, clBlack)) << "an ending eraser blanks the row above its last";
        EXPECT_TRUE(CellIs(3, 30, clBlack));
        EXPECT_EQ(Engine->CharGrid[3][31], 'H');
    }
}

// With both levels at 5 two drops start every frame and each lives until
// it reaches the last row, so the list settles at 2 x (RowCount - 1) after
// each frame: 256 live right after the launches on the largest grid.
TEST_F(EngineDrops, ListSettlesAtTwiceTheRowsAndNeverFills)
{
    struct TCase {
        int Width, Height, SizeIndex, RowCount;
    };
    for (const TCase& c : { TCase { 1024, 768, 3, 32 }, TCase { 1920, 1080, 0, 128 } }) {
        SCOPED_TRACE(testing::Message() << "RowCount " << c.RowCount);
        Store.Clear();
        TRecord().Set("Tracers", 5).Set("Erasers", 5).Set("CellSize", c.SizeIndex).StoreIn(Store);
        Start({ .ScreenWidth = c.Width, .ScreenHeight = c.Height, .SeededRandom = true });
        ASSERT_EQ(Engine->RowCount, c.RowCount);

        // Runs 20 frames past RowCount, to see the size hold after the first removals.
        for (int frame = 1; frame <= c.RowCount + 20; ++frame) {
            Engine->Step();
            // With RowCount 32 the count is 2 after frame 1 and 62 after frame 31. In frame 32 the
            // two oldest drops reach row 32 and go as two new ones start, so it stays at 62.
            ASSERT_EQ(Engine->LastDrop + 1, 2 * std::min(frame, c.RowCount - 1)) << "after frame " << frame;
            for (int i = 0; i <= Engine->LastDrop; ++i) {
                // New drops are moved in the frame that launches them, so none is still at row 0
                // when Step returns.
                ASSERT_GE(Engine->DropRow[i], 1);
                ASSERT_LE(Engine->DropRow[i], c.RowCount - 1);
                ASSERT_LE(Engine->DropCol[i], Engine->ColCount);
                ASSERT_TRUE(Engine->DropKind[i] == Tracer || Engine->DropKind[i] == Eraser);
                if (i > 0) {
                    // Older drops come first and are further down; equal rows are allowed because
                    // two start in each frame.
                    ASSERT_LE(Engine->DropRow[i], Engine->DropRow[i - 1]) << "launch order kept at " << i;
                }
            }
        }
        // Launching without advancing recreates the peak inside a frame: 254 + 2 = 256 drops on
        // the larger grid, a last index of 255, one short of the limit.
        Engine->LaunchDrop(5, Tracer);
        Engine->LaunchDrop(5, Eraser);
        EXPECT_EQ(Engine->LastDrop + 1, 2 * c.RowCount);
    }
}

} // namespace
} // namespace Tarvex::Testing
