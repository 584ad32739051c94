/*
 * Checks that a track bar keeps its position between Min and Max and reports through OnChange when
 * the position really moves. A table of cases runs one action each on a prepared bar and compares
 * the final position and the number of reports. A separate test covers loading, when limits are
 * put off until Loaded.
 */
#include "platform/ui/TrackBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Tarvex {
namespace {

struct TTrackBarCase {
    const char* What;
    int Min;
    int Max;
    int Start;
    // The one step whose reports are counted, run on a bar that already has its range and start.
    std::function<void(TTrackBar&)> Act;
    int Position;
    int Changes;
};

class TrackBarTest : public ::testing::TestWithParam<TTrackBarCase> { };

TEST_P(TrackBarTest, PositionStaysInRangeAndOnChangeFiresOnlyOnAChange)
{
    const TTrackBarCase& c = GetParam();
    TTrackBar bar(nullptr);
    // The range goes in before the position, which would otherwise be limited by the default
    // range. OnChange is attached later still, so the setup is not counted.
    bar.SetMin(c.Min);
    bar.SetMax(c.Max);
    bar.SetPosition(c.Start);
    int changes = 0;
    bar.OnChange = [&](TObject& sender) {
        EXPECT_EQ(&sender, &bar);
        ++changes;
    };
    c.Act(bar);
    EXPECT_EQ(bar.Position(), c.Position);
    EXPECT_EQ(changes, c.Changes);
}

// What becomes part of the test's name, so it has to be unique and made of letters and digits.
// Moving a limit counts as a change when it pushes the position: from 8, a Max of 5 gives 5 and
// one report.
INSTANTIATE_TEST_SUITE_P(Cases, TrackBarTest,
    ::testing::Values(TTrackBarCase { "Inside", 0, 7, 3, [](TTrackBar& b) { b.SetPosition(5); }, 5, 1 },
        TTrackBarCase { "Same", 0, 7, 3, [](TTrackBar& b) { b.SetPosition(3); }, 3, 0 },
        TTrackBarCase { "AboveMax", 0, 7, 3, [](TTrackBar& b) { b.SetPosition(9); }, 7, 1 },
        TTrackBarCase { "BelowMin", 0, 3, 2, [](TTrackBar& b) { b.SetPosition(-4); }, 0, 1 },
        TTrackBarCase { "AboveMaxWhileAtMax", 0, 7, 7, [](TTrackBar& b) { b.SetPosition(12); }, 7, 0 },
        TTrackBarCase { "MaxBelowPosition", 0, 9, 8, [](TTrackBar& b) { b.SetMax(5); }, 5, 1 },
        TTrackBarCase { "MaxAbovePosition", 0, 9, 8, [](TTrackBar& b) { b.SetMax(12); }, 8, 0 },
        TTrackBarCase { "MinAbovePosition", 0, 9, 2, [](TTrackBar& b) { b.SetMin(4); }, 4, 1 },
        TTrackBarCase { "Twice", 0, 9, 0,
            [](TTrackBar& b) {
                b.SetPosition(4);
                // Setting 4 again moves nothing, so three calls give two reports.
                b.SetPosition(4);
                b.SetPosition(6);
            },
            6, 2 }),
    [](const ::testing::TestParamInfo<TTrackBarCase>& info) { return std::string(info.param.What); });

TEST(TrackBarLoadingTest, ValuesReadInAnyOrderAreLimitedOnceLoadedWithoutOnChange)
{
    TTrackBar bar(nullptr);
    int changes = 0;
    bar.OnChange = [&](TObject&) { ++changes; };
    // While loading, 15 is kept although it is above the current Max. Loaded then applies the
    // limit: 15 stays under a Max of 20, but becomes 10 in the second bar, whose Max was not set.
    bar.SetLoading(true);
    bar.SetPosition(15); // the default Max is 10; Max comes later
    bar.SetMax(20);
    EXPECT_EQ(changes, 0);
    bar.Loaded();
    EXPECT_EQ(bar.Position(), 15);

    TTrackBar capped(nullptr);
    capped.SetLoading(true);
    capped.SetPosition(15);
    capped.Loaded();
    EXPECT_EQ(capped.Position(), 10);
}

} // namespace
} // namespace Tarvex
