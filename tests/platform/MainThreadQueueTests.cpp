#include "platform/core/MainThreadQueue.h"
#include "support/Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Tarvex {
namespace {

using THandOff = TMainThreadQueue::THandOff;

// Counts hand-offs through the wake hook, so a test can wait until its
// workers have really queued their calls.
class TQueuedCounter {
public:
    explicit TQueuedCounter(TMainThreadQueue& queue)
    {
        queue.SetWakeHook([this] {
            std::lock_guard lock(m_mutex);
            ++m_count;
            m_changed.notify_all();
        });
    }

    void AwaitCount(int count)
    {
        TWatchdog watchdog("waiting for " + std::to_string(count) + " queued calls");
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_count >= count; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count { 0 };
};

TEST(MainThreadQueueTest, CallRunsOnTheMainThreadWhileTheWorkerWaits)
{
    TMainThreadQueue queue;
    TQueuedCounter queued(queue);
    const std::thread::id mainId = std::this_thread::get_id();
    std::thread::id ranOn;
    std::atomic<bool> finished { false };
    bool finishedWhenReturned = false;

    std::thread worker([&] {
        const THandOff result = queue.RunAsMainThread(&queue, [&] {
            ranOn = std::this_thread::get_id();
            // Slow on purpose: a worker that did not wait would return
            // before the flag is set.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            finished = true;
        });
        finishedWhenReturned = finished && result == THandOff::Ran;
    });
    queued.AwaitCount(1);
    EXPECT_EQ(queue.RunPending(), 1);
    worker.join();

    EXPECT_EQ(ranOn, mainId);
    EXPECT_TRUE(finishedWhenReturned);
}

// While the main thread waits lent, a worker's call runs on the worker at
// once, between the hooks; the main thread is not woken for it.
TEST(MainThreadQueueTest, WhileLentTheWorkerRunsItsCallAndTheHooksItself)
{
    TMainThreadQueue queue;
    std::atomic<int> wakes { 0 };
    queue.SetWakeHook([&] { ++wakes; });
    std::vector<std::string> order;
    queue.SetLentCallHooks([&] { order.push_back("before"); }, [&] { order.push_back("after"); });
    std::thread::id ranOn;
    std::thread::id workerId;
    {
        const TMainThreadQueue::TLent lent(queue);
        TWatchdog watchdog("a call while the main thread is lent");
        std::thread worker([&] {
            workerId = std::this_thread::get_id();
            const THandOff result = queue.RunAsMainThread(&queue, [&] {
                ranOn = std::this_thread::get_id();
                order.push_back("call");
                // A hand-off made from within runs at once as well.
                queue.RunAsMainThread(&queue, [&] { order.push_back("inner"); });
            });
            EXPECT_EQ(result, THandOff::Ran);
        });
        worker.join();
        EXPECT_EQ(order, (std::vector<std::string> { "before", "call", "inner", "after" }));
        auto failing = std::async(std::launch::async,
            [&] { return queue.RunAsMainThread(&queue, [] { throw std::runtime_error("frame failed"); }); });
        EXPECT_THROW(failing.get(), std::runtime_error) << "rethrown in the worker, the main thread still away";
    }
    EXPECT_EQ(ranOn, workerId);
    EXPECT_EQ(wakes, 0);
    EXPECT_EQ(queue.CallsRun(), 2u);

    // Once the main thread is back, calls queue for it as before.
    auto later = std::async(std::launch::async, [&] { return queue.RunAsMainThread(&queue, [&] { ranOn = std::this_thread::get_id(); }); });
    while (wakes == 0)
        std::this_thread::yield();
    EXPECT_EQ(queue.RunPending(), 1);
    EXPECT_EQ(later.get(), THandOff::Ran);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// The main thread takes itself back only once a worker's call has ended.
TEST(MainThreadQueueTest, LeavingTheLentWaitWaitsForTheRunningCall)
{
    TMainThreadQueue queue;
    std::atomic<bool> started { false };
    std::atomic<bool> release { false };
    bool finished = false;
    std::thread worker;
    std::thread releaser;
    {
        const TMainThreadQueue::TLent lent(queue);
        worker = std::thread([&] {
            queue.RunAsMainThread(&queue, [&] {
                started = true;
                while (!release)
                    std::this_thread::yield();
                finished = true;
            });
        });
        while (!started)
            std::this_thread::yield();
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            release = true;
        });
        TWatchdog watchdog("leaving a lent wait");
    }
    EXPECT_TRUE(finished);
    worker.join();
    releaser.join();
}

TEST(MainThreadQueueTest, CallFromTheMainThreadItselfRunsAtOnce)
{
    TMainThreadQueue queue;
    bool ran = false;
    TWatchdog watchdog("a hand-off from the main thread");
    EXPECT_EQ(queue.RunAsMainThread(&queue, [&] { ran = true; }), THandOff::Ran);
    EXPECT_TRUE(ran);
}

TEST(MainThreadQueueTest, AbandonReleasesOnlyThatOwnersWaitingCalls)
{
    TMainThreadQueue queue;
    TQueuedCounter queued(queue);
    const int stoppedOwner = 0;
    const int keptOwner = 0;
    std::atomic<bool> stoppedRan { false };
    std::atomic<bool> keptRan { false };
    auto stopped = std::async(
        std::launch::async, [&] { return queue.RunAsMainThread(&stoppedOwner, [&] { stoppedRan = true; }); });
    auto kept =
        std::async(std::launch::async, [&] { return queue.RunAsMainThread(&keptOwner, [&] { keptRan = true; }); });
    queued.AwaitCount(2);

    queue.Abandon(&stoppedOwner);
    {
        TWatchdog watchdog("the abandoned worker");
        EXPECT_EQ(stopped.get(), THandOff::Abandoned);
    }
    EXPECT_EQ(queue.RunPending(), 1);
    EXPECT_EQ(kept.get(), THandOff::Ran);
    EXPECT_FALSE(stoppedRan);
    EXPECT_TRUE(keptRan);
}

TEST(MainThreadQueueTest, AbandonLeavesARunningCallToFinish)
{
    TMainThreadQueue queue;
    TQueuedCounter queued(queue);
    bool ranToTheEnd = false;
    auto result = std::async(std::launch::async, [&] {
        return queue.RunAsMainThread(&queue, [&] {
            // The stop request arrives while this frame is running.
            queue.Abandon(&queue);
            ranToTheEnd = true;
        });
    });
    queued.AwaitCount(1);
    EXPECT_EQ(queue.RunPending(), 1);
    EXPECT_EQ(result.get(), THandOff::Ran);
    EXPECT_TRUE(ranToTheEnd);
}

TEST(MainThreadQueueTest, ExceptionOfTheCallIsRethrownInTheWorker)
{
    TMainThreadQueue queue;
    TQueuedCounter queued(queue);
    auto result = std::async(std::launch::async,
        [&] { return queue.RunAsMainThread(&queue, [] { throw std::runtime_error("frame failed"); }); });
    queued.AwaitCount(1);
    EXPECT_NO_THROW(queue.RunPending());
    try {
        result.get();
        ADD_FAILURE() << "the worker returned normally";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "frame failed");
    }
}

TEST(MainThreadQueueTest, DestroyingTheQueueReleasesBlockedWorkers)
{
    auto queue = std::make_unique<TMainThreadQueue>();
    TQueuedCounter queued(*queue);
    std::atomic<bool> ran { false };
    auto result =
        std::async(std::launch::async, [&, q = queue.get()] { return q->RunAsMainThread(q, [&] { ran = true; }); });
    queued.AwaitCount(1);
    {
        TWatchdog watchdog("destroying a queue with a blocked worker");
        queue.reset();
        EXPECT_EQ(result.get(), THandOff::Abandoned);
    }
    EXPECT_FALSE(ran);
}

TEST(MainThreadQueueTest, RunPendingRunsOnlyWhatWasQueuedBeforeIt)
{
    // A worker at the fastest speed hands over its next frame while the
    // current one is still running; RunPending must come back anyway, so
    // the main thread gets to its window events.
    TMainThreadQueue queue;
    TQueuedCounter queued(queue);
    std::future<THandOff> second;
    auto first = std::async(std::launch::async, [&] {
        return queue.RunAsMainThread(&queue, [&] {
            second = std::async(std::launch::async, [&] { return queue.RunAsMainThread(&queue, [] {}); });
            queued.AwaitCount(2);
        });
    });
    queued.AwaitCount(1);

    EXPECT_EQ(queue.RunPending(), 1);
    EXPECT_EQ(first.get(), THandOff::Ran);
    EXPECT_TRUE(queue.WaitForWork(0));
    EXPECT_EQ(queue.RunPending(), 1);
    EXPECT_EQ(second.get(), THandOff::Ran);
    EXPECT_EQ(queue.CallsRun(), 2u);
}

TEST(MainThreadQueueTest, WaitForWorkReportsAQueuedCall)
{
    TMainThreadQueue queue;
    EXPECT_FALSE(queue.WaitForWork(0));
    EXPECT_FALSE(queue.WaitForWork(10));

    std::atomic<bool> woken { false };
    std::atomic<bool> queuedWhenWoken { false };
    queue.SetWakeHook([&] {
        queuedWhenWoken = queue.WaitForWork(0);
        woken = true;
    });
    std::thread worker([&] { queue.RunAsMainThread(&queue, [] {}); });
    {
        TWatchdog watchdog("waiting without a limit for a queued call");
        EXPECT_TRUE(queue.WaitForWork(-1));
        // Nothing runs the call before the hook has looked.
        while (!woken)
            std::this_thread::yield();
    }
    EXPECT_EQ(queue.RunPending(), 1);
    worker.join();
    EXPECT_TRUE(queuedWhenWoken) << "the wake hook ran before the call was queued";
}

} // namespace
} // namespace Tarvex
