#include "platform/core/MainThreadQueue.h"
#include "support/EngineFixture.h"
#include "support/Watchdog.h"

#include <chrono>
#include <thread>

namespace Tarvex::Testing {
namespace {

using namespace std::chrono_literals;

// The real engine, noting on which thread each frame runs.
class TObservedTimer final : public MoveTimer {
public:
    using MoveTimer::MoveTimer;
    ~TObservedTimer() override { TerminateAndWait(); }

    void Step() override
    {
        ++Frames;
        if (std::this_thread::get_id() != MainThreadId)
            ++FramesOffTheMainThread;
        MoveTimer::Step();
    }

    const std::thread::id MainThreadId { std::this_thread::get_id() };
    int Frames { 0 };
    int FramesOffTheMainThread { 0 };
};

class EngineWorkerThread : public EngineFixture {
protected:
    TMainThreadQueue& Queue() { return Platform->MainThread(); }
    TObservedTimer& Observed() { return static_cast<TObservedTimer&>(*Engine); }
};

// Nobody runs the main thread's queue: the worker's first hand-off waits
// for ever unless the stop request abandons it.
TEST_F(EngineWorkerThread, StopWhileAHandOffWaitsAbandonsItAndExitsCleanly)
{
    TWatchdog watchdog("stopping a worker whose hand-off waits");
    TRecord().StoreIn(Store);
    Start<TObservedTimer>();
    Engine->Resume();
    ASSERT_TRUE(Queue().WaitForWork(20000)) << "the worker hands its first frame over";

    Engine->Stop();
    EXPECT_EQ(Queue().RunPending(), 0) << "the abandoned frame must not run";
    EXPECT_EQ(Observed().Frames, 0);
    EXPECT_TRUE(Engine->FirstFrame);
    Engine.reset();
}

TEST_F(EngineWorkerThread, StopRightAfterResumeExitsCleanlyWhateverTheWorkerWasDoing)
{
    TWatchdog watchdog("stopping a worker just started");
    for (int speed : { 3, 0 }) {
        TRecord().Set("Speed", speed).StoreIn(Store);
        for (int run = 0; run < 25; ++run) {
            SCOPED_TRACE(testing::Message() << "speed " << speed << ", run " << run);
            Start<TObservedTimer>();
            Engine->Resume();
            if (run % 2 == 1)
                Queue().RunPending();
            Engine->Stop();
            Engine->WaitFor();
            // Whatever it was doing, the worker ran to its end without an
            // error, ran no frame off the main thread and left none queued.
            EXPECT_TRUE(Engine->Finished());
            EXPECT_EQ(Engine->FatalException(), nullptr);
            EXPECT_EQ(Observed().FramesOffTheMainThread, 0);
            EXPECT_FALSE(Queue().HasPending());
            EXPECT_EQ(Queue().RunPending(), 0);
            Engine.reset();
        }
    }
}

// With the main loop running the queue, frames follow one another on the
// main thread, and the worker lowers the mouse travel once per frame.
TEST_F(EngineWorkerThread, FramesRunOnTheMainThreadAndTheTravelDecays)
{
    TWatchdog watchdog("running frames through the main thread's queue");
    for (int speed : { 3, 2 }) {
        SCOPED_TRACE(testing::Message() << "speed " << speed);
        TRecord().Set("Speed", speed).Set("Tracers", 3).Set("Scrolling", 3).StoreIn(Store);
        Start<TObservedTimer>({ .SeededRandom = true });
        for (int i = 0; i < 5; ++i)
            Travel.Step(3);
        ASSERT_EQ(Travel.Value(), 1000);
        Engine->Resume();

        while (Observed().Frames < 40) {
            Queue().WaitForWork(1000);
            Queue().RunPending();
        }
        Engine->Stop();
        const int frames = Observed().Frames;
        EXPECT_EQ(Observed().FramesOffTheMainThread, 0);
        EXPECT_FALSE(Engine->FirstFrame);
        Engine.reset();

        EXPECT_LE(Travel.Value(), 1000 - frames) << "one decay after each frame that ran";
        EXPECT_GE(Travel.Value(), 1000 - frames - 1);
    }
}

// The desktop loop handles a window's new size between its waits, and lets
// the worker draw frames itself while it waits: each size given between
// waits is the one the worker's next frames rain over. A worker that never
// draws while lent a wait keeps the loop going until the watchdog fails it.
TEST_F(EngineWorkerThread, SizesGivenBetweenLentWaitsReachTheFramesTheWorkerRuns)
{
    TWatchdog watchdog("resizing a window between lent waits");
    TRecord().Set("Tracers", 3).Set("Scrolling", 3).Set("Density", 9).StoreIn(Store);
    Start<TObservedTimer>({ .SeededRandom = true });
    Engine.reset();
    Target = std::make_unique<TBitmapTarget>(Platform->Glyphs(), 640, 480, TGridCover::gcWindow);
    Engine = std::make_unique<TObservedTimer>(*Platform, *Target, Travel);
    Engine->Resume();

    for (const TSize size : { TSize { 1280, 720 }, TSize { 320, 240 }, TSize { 2560, 1440 }, TSize { 800, 600 } }) {
        SCOPED_TRACE(testing::Message() << size.Width << "x" << size.Height);
        Target->SetSize(size.Width, size.Height);
        const int seen = Observed().Frames;
        const int seenOff = Observed().FramesOffTheMainThread;
        // Which thread takes a frame is up to the scheduler; on a busy
        // machine the worker may miss a few waits before it runs one.
        while (Observed().Frames < seen + 5 || Observed().FramesOffTheMainThread == seenOff) {
            {
                const TMainThreadQueue::TLent lent(Queue());
                std::this_thread::sleep_for(1ms);
            }
            Queue().RunPending();
        }
        EXPECT_EQ(Engine->ColCount, size.Width / 24);
        EXPECT_EQ(Engine->RowCount, size.Height / 24);
    }
    Engine->Stop();
    Engine.reset();
}

} // namespace
} // namespace Tarvex::Testing
