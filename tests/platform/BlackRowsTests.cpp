#include "platform/gfx/BlackRows.h"

#include <gtest/gtest.h>

namespace Tarvex {
namespace {

constexpr int Width = 48;
constexpr int Height = 40;

struct TTrim {
    int Top { 0 };
    int Bottom { 0 };
};

TTrim TrimOf(const TBlackRows& black, int left, int right, int distance)
{
    TTrim trim;
    black.Trim(left, right, distance, trim.Top, trim.Bottom);
    return trim;
}

} // namespace

// A column with colour in rows 12 to 20: the black above it need not move,
// nor the black below it that lands on black; after the move the colour is
// four rows lower.
TEST(BlackRows, TrimsTheBlackAboveAndBelowWhatAMoveCarries)
{
    TBlackRows black;
    black.Reset(Width, Height, true);
    black.Drawn(TRect { 8, 12, 12, 20 });
    TTrim trim = TrimOf(black, 8, 12, 4);
    EXPECT_EQ(trim.Top, 12);
    EXPECT_EQ(trim.Bottom, Height - 24);

    black.MovedDown(TRect { 8, 4, 12, Height }, 4);
    trim = TrimOf(black, 8, 12, 4);
    EXPECT_EQ(trim.Top, 16);
    EXPECT_EQ(trim.Bottom, Height - 28);

    black.Blacked(TRect { 8, 0, 12, 20 });
    trim = TrimOf(black, 8, 12, 4);
    EXPECT_EQ(trim.Top, 20);

    EXPECT_EQ(TrimOf(black, 0, 8, 4).Top, Height - 4) << "columns beside it are all black";
    TBlackRows unknown;
    unknown.Reset(Width, Height, false);
    EXPECT_EQ(TrimOf(unknown, 8, 12, 4).Top, 0);
    EXPECT_EQ(TrimOf(unknown, 8, 12, 4).Bottom, 0);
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
    const TTrim trim = TrimOf(black, 6, 12, 4);
    EXPECT_LE(trim.Top, 28);
    EXPECT_GT(Height - trim.Bottom, 28) << "row 28 holds colour now";

    black.Blacked(TRect { 6, 0, 12, Height });
    EXPECT_EQ(TrimOf(black, 6, 12, 4).Top, 0) << "a band only partly blacked is not black";
}

} // namespace Tarvex
