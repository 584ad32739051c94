/*
 * Checks that JoinNearAreas merges rectangles of exactly the same columns when they overlap, touch
 * or lie close, and leaves others apart. The expected lists are ordered by left edge, whatever
 * order the areas came in.
 */
#include "platform/x11/SurfacePresenter.h"

#include <gtest/gtest.h>

namespace Tarvex {
namespace {

struct TNearCase {
    const char* What;
    std::vector<TRect> Areas;
    std::vector<TRect> Joined;
};

// Cells 24 pixels wide: a gap of up to 1024 pixels (42 rows) goes with
// the areas it lies between.
const TNearCase NearCases[] = {
    { "cells of one column a cell apart", { { 0, 48, 24, 72 }, { 0, 0, 24, 24 } }, { { 0, 0, 24, 72 } } },
    { "overlapping and touching", { { 24, 0, 48, 30 }, { 24, 24, 48, 48 }, { 24, 48, 48, 50 } },
        { { 24, 0, 48, 50 } } },
    { "too far apart", { { 0, 0, 24, 24 }, { 0, 67, 24, 91 } }, { { 0, 0, 24, 24 }, { 0, 67, 24, 91 } } },
    { "just near enough", { { 0, 0, 24, 24 }, { 0, 66, 24, 90 } }, { { 0, 0, 24, 90 } } },
    { "other columns stay apart", { { 0, 0, 24, 24 }, { 24, 24, 48, 48 }, { 0, 0, 48, 24 } },
        { { 0, 0, 24, 24 }, { 0, 0, 48, 24 }, { 24, 24, 48, 48 } } },
    { "nothing", {}, {} },
};

// The limit falls between two rows of the table: a gap of 42 rows is 42 * 24 = 1008 pixels and
// joins, 43 rows are 1032 and do not.
TEST(JoinNearAreas, AreasOfTheSameColumnsCloseAboveOneAnotherGoAsOne)
{
    for (const TNearCase& near : NearCases) {
        std::vector<TRect> storage;
        EXPECT_EQ(JoinNearAreas(near.Areas, storage), near.Joined) << near.What;
    }
}

} // namespace
} // namespace Tarvex
