#include "engine/MouseTravel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <thread>

namespace Tarvex {
namespace {

TEST(MouseTravelBudget, StepsNeededToCloseFollowTheSpeed)
{
    struct TCase {
        int Speed, Step, EventsToClose;
    };
    for (const TCase& c : { TCase { 0, 6, 101 }, TCase { 1, 12, 51 }, TCase { 2, 30, 21 }, TCase { 3, 200, 4 } }) {
        SCOPED_TRACE(testing::Message() << "speed " << c.Speed);
        MouseTravelBudget travel;
        for (int event = 1; event < c.EventsToClose; ++event)
            ASSERT_FALSE(travel.Step(c.Speed)) << "event " << event;
        EXPECT_EQ(travel.Value(), (c.EventsToClose - 1) * c.Step);
        EXPECT_TRUE(travel.Step(c.Speed));
        EXPECT_TRUE(travel.Step(c.Speed)) << "still above the threshold, so it asks again";
    }
}

TEST(MouseTravelBudget, ASpeedOutsideTheTableStepsAsItsNearestEnd)
{
    struct TCase {
        std::int32_t Speed, Step;
    };
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    for (const TCase& c : { TCase { -1, 6 }, TCase { lowest, 6 }, TCase { 4, 200 }, TCase { highest, 200 } }) {
        SCOPED_TRACE(testing::Message() << "speed " << c.Speed);
        MouseTravelBudget travel;
        EXPECT_FALSE(travel.Step(c.Speed));
        EXPECT_EQ(travel.Value(), c.Step);
    }
}

TEST(MouseTravelBudget, DecayStopsAtZeroAndResetClears)
{
    MouseTravelBudget travel;
    travel.Decay();
    EXPECT_EQ(travel.Value(), 0);
    travel.Step(0);
    for (int frame = 0; frame < 10; ++frame)
        travel.Decay();
    EXPECT_EQ(travel.Value(), 0);

    // One event every six frames at the lowest speed never adds up.
    for (int event = 0; event < 500; ++event) {
        ASSERT_FALSE(travel.Step(0));
        for (int frame = 0; frame < 6; ++frame)
            travel.Decay();
    }
    EXPECT_EQ(travel.Value(), 0);

    travel.Step(3);
    travel.Reset();
    EXPECT_EQ(travel.Value(), 0);
}

// The main thread adds while the worker decays. Started high enough that
// no decay can meet zero, every change must show in the end value.
TEST(MouseTravelThreads, NoChangeIsLostBetweenTheTwoThreads)
{
    MouseTravelBudget travel;
    for (int i = 0; i < 1000; ++i)
        travel.Step(3);
    ASSERT_EQ(travel.Value(), 200000);

    std::thread decayer([&] {
        for (int i = 0; i < 150000; ++i)
            travel.Decay();
    });
    for (int i = 0; i < 20000; ++i)
        travel.Step(0);
    decayer.join();

    EXPECT_EQ(travel.Value(), 200000 + 20000 * 6 - 150000);
}

// Here the decay outruns the steps and keeps meeting zero: it must never
// take the travel below it, and once the steps stop it drains to exactly 0.
TEST(MouseTravelThreads, DecayRacingTheStepsNeverGoesBelowZero)
{
    MouseTravelBudget travel;
    std::atomic<bool> stepping { true };
    std::atomic<int> lowest { 0 };

    std::thread decayer([&] {
        int seen = 0;
        auto decayOnce = [&] {
            travel.Decay();
            seen = std::min(seen, travel.Value());
        };
        while (stepping.load())
            decayOnce();
        for (int i = 0; i < 20000 * 6; ++i)
            decayOnce();
        lowest = seen;
    });
    for (int i = 0; i < 20000; ++i) {
        travel.Step(0);
        if (i % 64 == 0)
            std::this_thread::yield();
    }
    stepping = false;
    decayer.join();

    EXPECT_EQ(lowest.load(), 0);
    EXPECT_EQ(travel.Value(), 0);
}

} // namespace
} // namespace Tarvex
