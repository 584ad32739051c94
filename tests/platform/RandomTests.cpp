/*
 * Tests a seeded generator and a scripted one, both asked through RandomBelow for a value under a
 * bound. The seeded tests collect runs of draws with one helper and judge their range, spread and
 * repeatability from fixed seeds, so each run sees the same numbers; the wall clock test alone
 * depends on real time. The scripted tests check that answers come in script order and that an
 * impossible answer is reported as a test failure.
 */
#include "platform/core/SeededRandom.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace Tarvex {
namespace {

// Takes the generator by reference, so each call goes on from where the last one stopped;
// comparing two sequences from their start needs a fresh seed first.
std::vector<std::int32_t> Draws(TSeededRandom& random, std::int32_t n, int count)
{
    std::vector<std::int32_t> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(random.RandomBelow(n));
    return draws;
}

TEST(SeededRandomTest, DrawsStayBelowTheBound)
{
    TSeededRandom random(7);
    // Bounds of 1 or less leave no choice, and the answer must be 0, negative bounds included.
    for (const std::int32_t n : { std::numeric_limits<std::int32_t>::min(), -5, 0, 1 }) {
        for (const std::int32_t draw : Draws(random, n, 100))
            ASSERT_EQ(draw, 0) << "RandomBelow(" << n << ")";
    }
    for (const std::int32_t n : { 2, 3, 10, 1000, std::numeric_limits<std::int32_t>::max() }) {
        bool sawTop = false;
        for (const std::int32_t draw : Draws(random, n, 2000)) {
            ASSERT_GE(draw, 0) << "RandomBelow(" << n << ")";
            ASSERT_LT(draw, n) << "RandomBelow(" << n << ")";
            sawTop = sawTop || draw == n - 1;
        }
        // With n = 10, missing the top value in 2000 draws has odds of 0.9 to the power 2000,
        // practically nil. With n = 1000 it would happen about one time in seven, so larger bounds
        // are not held to it.
        if (n <= 10) {
            EXPECT_TRUE(sawTop) << "RandomBelow(" << n << ") never gave " << n - 1;
        }
    }
}

TEST(SeededRandomTest, SmallBoundIsRoughlyUniform)
{
    TSeededRandom random(20240101);
    constexpr int Bound = 10;
    constexpr int Count = 100000;
    std::vector<int> counts(Bound);
    for (const std::int32_t draw : Draws(random, Bound, Count))
        ++counts[draw];
    double chiSquare = 0;
    for (const int observed : counts) {
        const double expected = double(Count) / Bound;
        chiSquare += (observed - expected) * (observed - expected) / expected;
    }
    // 9 degrees of freedom: 27.9 is exceeded by chance one time in a
    // thousand, and the seed is fixed, so this cannot flicker.
    EXPECT_LT(chiSquare, 27.9);
}

// A bound near the top of the range, where shortcuts show: the plain
// remainder favours the low third of the range, the multiply-shift without
// its rejection step starves every third value.
TEST(SeededRandomTest, LargeBoundIsUnbiased)
{
    TSeededRandom random(99);
    // 1610612736, which still fits a signed 32-bit integer. If the low third came up twice as
    // often as the others, the lower half would get 1/2 + 1/8 = 0.625 of the draws, far outside
    // the 0.01 allowed below.
    constexpr std::int32_t Bound = 3 << 29;
    constexpr int Count = 100000;
    int lowerHalf = 0;
    int thirdResidue = 0;
    for (const std::int32_t draw : Draws(random, Bound, Count)) {
        lowerHalf += draw < Bound / 2;
        thirdResidue += draw % 3 == 2;
    }
    EXPECT_NEAR(double(lowerHalf) / Count, 0.5, 0.01);
    EXPECT_NEAR(double(thirdResidue) / Count, 1.0 / 3, 0.01);
}

TEST(SeededRandomTest, SameSeedGivesTheSameSequence)
{
    TSeededRandom first(12345);
    TSeededRandom second(999);
    second.Seed(12345);
    EXPECT_EQ(Draws(first, 1000, 50), Draws(second, 1000, 50));

    TSeededRandom other(12346);
    // Back to the start of the sequence: first has already given 50 draws, and without this the
    // two would differ for that reason alone.
    first.Seed(12345);
    EXPECT_NE(Draws(first, 1000, 50), Draws(other, 1000, 50));
}

TEST(SeededRandomTest, RandomizeSeedsFromTheClock)
{
    int reads = 0;
    TSeededRandom random(1);
    random.SetClock([&] {
        ++reads;
        return std::uint64_t { 0xC0FFEE };
    });
    random.Randomize();
    TSeededRandom expected(0xC0FFEE);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(Draws(random, 1 << 30, 20), Draws(expected, 1 << 30, 20));
}

TEST(SeededRandomTest, WallClockChangesBetweenReadings)
{
    const std::uint64_t first = TSeededRandom::WallClock();
    std::uint64_t later = first;
    // Neighbouring readings may be equal on a coarse clock, so it is read until it moves, 1000
    // times at most.
    for (int i = 0; i < 1000 && later == first; ++i)
        later = TSeededRandom::WallClock();
    EXPECT_NE(first, later);
}

TEST(ScriptedRandomTest, AnswersTheScriptAndRecordsTheBounds)
{
    TScriptedRandom random { 3, 0, 0 };
    random.Append({ 9 });
    EXPECT_EQ(random.RandomBelow(5), 3);
    EXPECT_EQ(random.RandomBelow(1), 0);
    EXPECT_EQ(random.RandomBelow(0), 0);
    EXPECT_EQ(random.RandomBelow(10), 9);
    EXPECT_EQ(random.Remaining(), 0u);
    // The script has run out: the answer is 0, and the bound is still recorded.
    EXPECT_EQ(random.RandomBelow(10), 0);
    random.Randomize();
    EXPECT_EQ(random.Bounds, (std::vector<std::int32_t> { 5, 1, 0, 10, 10 }));
    EXPECT_EQ(random.RandomizeCount, 1);
}

TEST(ScriptedRandomTest, ValueOutsideTheBoundFailsTheTest)
{
    struct TCase {
        std::int32_t Scripted;
        std::int32_t Bound;
    };
    // The bound itself is already too high, and bounds of 1 and 0 admit only 0.
    for (const TCase& c : { TCase { 5, 5 }, TCase { -1, 5 }, TCase { 1, 1 }, TCase { 1, 0 } }) {
        TScriptedRandom random { c.Scripted };
        EXPECT_NONFATAL_FAILURE(random.RandomBelow(c.Bound), "RandomBelow");
    }
}

} // namespace
} // namespace Tarvex
