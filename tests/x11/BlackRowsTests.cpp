#include "platform/x11/BlackRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Tarvex {
namespace {

constexpr int Width = 48;
constexpr int Height = 40;

using TRuns = std::vector<TBlackRows::TRun>;

TRuns RunsOf(const TBlackRows& black, int left, int right, int distance, int minGap = Height)
{
    TRuns runs;
    black.MovedRows(left, right, distance, minGap, runs);
    return runs;
}

} // namespace

// A column with colour in rows 12 to 20: the black above it need not move,
// but for the rows that bring black onto the colour, nor the black below
// it that lands on black; after the move the colour is four rows lower.
TEST(BlackRows, LeavesOutTheBlackAboveAndBelowWhatAMoveCarries)
{
    TBlackRows black;
    black.Reset(Width, Height, true);
    black.Drawn(TRect { 8, 12, 12, 20 });
    EXPECT_EQ(RunsOf(black, 8, 12, 4), TRuns({ { 8, 20 } }));

    black.MovedDown(TRect { 8, 4, 12, Height }, 4);
    EXPECT_EQ(RunsOf(black, 8, 12, 4), TRuns({ { 12, 24 } }));

    black.Blacked(TRect { 8, 0, 12, 20 });
    EXPECT_EQ(RunsOf(black, 8, 12, 4), TRuns({ { 16, 24 } }));

    EXPECT_EQ(RunsOf(black, 0, 8, 4), TRuns()) << "columns beside it are all black";
    TBlackRows unknown;
    unknown.Reset(Width, Height, false);
    EXPECT_EQ(RunsOf(unknown, 8, 12, 4), TRuns({ { 0, Height - 4 } }));
}

// Colour in rows 4 to 8 and 30 to 34: the rows between, where black lands
// on black, are left out once there are at least minGap of them, and the
// lower part goes first, since the upper one's rows land where it reads.
TEST(BlackRows, LeavesOutEnoughBlackLandingOnBlackInsideAMove)
{
    TBlackRows black;
    black.Reset(Width, Height, true);
    black.Drawn(TRect { 8, 4, 12, 8 });
    black.Drawn(TRect { 8, 30, 12, 34 });
    const struct {
        int MinGap;
        TRuns Runs;
    } cases[] = {
        { 2, { { 26, 34 }, { 0, 8 } } },
        { 18, { { 26, 34 }, { 0, 8 } } },
        { 19, { { 0, 34 } } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunsOf(black, 8, 12, 4, c.MinGap), c.Runs) << "at least " << c.MinGap << " rows";
}

// Columns 6 to 12 share their first four with the columns before them:
// a move of only some of those forgets what was known of them.
TEST(BlackRows, ColumnsMovedWithoutTheirNeighboursAreNoLongerKnown)
{
    TBlackRows black;
    black.Reset(Width, Height, true);
    black.Drawn(TRect { 7, 20, 8, 21 });
    black.MovedDown(TRect { 6, 4, 12, Height }, 4);
    black.MovedDown(TRect { 6, 4, 12, Height }, 4);
    const TRuns runs = RunsOf(black, 6, 12, 4);
    EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](const TBlackRows::TRun& run) {
        return run.Top <= 24 && 24 < run.Bottom;
    })) << "row 28 holds colour now";

    black.Blacked(TRect { 6, 0, 12, Height });
    EXPECT_EQ(RunsOf(black, 6, 12, 4), TRuns({ { 0, Height - 4 } })) << "a band only partly blacked is not black";
}

} // namespace Tarvex
