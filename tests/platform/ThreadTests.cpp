/*
 * Checks how a TThread starts, stops, hands calls to the main thread through a TMainThreadQueue,
 * and passes on exceptions and priorities. The test itself plays the main thread: a worker inside
 * Synchronize stays blocked until the test runs the queue or a stop request abandons the call.
 * Results in plain variables are read only after WaitFor, while those in atomics can also be
 * shared with a running worker. Waits that would hang on a failure stand under a TWatchdog.
 */
#include "platform/core/Thread.h"
#include "support/CurrentPriority.h"
#include "support/Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

namespace Tarvex {
namespace {

// A thread whose body the test gives; it stops and waits in its own
// destructor, as every derived thread must.
class TTestThread final : public TThread {
public:
    using TBody = std::function<void(TTestThread&)>;

    // The body does not run before Resume. Locals it captures by reference are declared ahead of
    // the thread, so they are still alive while the thread's destructor waits for the worker.
    TTestThread(TMainThreadQueue& queue, TBody body)
        : TThread(queue)
        , m_body(std::move(body))
    {
    }
    // The wait cannot be left to the base destructor: by then m_body is destroyed and Execute no
    // longer resolves to this class, while the worker might still be using both.
    ~TTestThread() override { TerminateAndWait(); }

    using TThread::Pause;
    using TThread::Synchronize;

private:
    void Execute() override { m_body(*this); }

    TBody m_body;
};

// Runs the main thread's side until the worker has finished.
void ServeUntilFinished(TMainThreadQueue& queue, const TThread& thread)
{
    TWatchdog watchdog("serving the main-thread queue");
    while (!thread.Finished()) {
        // The short timeout lets the loop look at Finished again when the worker ends without
        // queuing another call.
        queue.WaitForWork(10);
        queue.RunPending();
    }
}

TEST(ThreadTest, SynchronizeRunsTheCallOnTheMainThreadAndWaitsForIt)
{
    TMainThreadQueue queue;
    const std::thread::id mainId = std::this_thread::get_id();
    std::thread::id workerId;
    std::thread::id callId;
    bool handedOff = false;
    bool ranBeforeReturn = false;
    TTestThread thread(queue, [&](TTestThread& self) {
        workerId = std::this_thread::get_id();
        bool ran = false;
        handedOff = self.Synchronize([&] {
            callId = std::this_thread::get_id();
            ran = true;
        });
        // Copied straight after Synchronize returns, so it is true only if the call had run by
        // then. Looking at ran after the join would also accept a call that was merely queued.
        ranBeforeReturn = ran;
    });
    thread.Resume();
    ServeUntilFinished(queue, thread);
    thread.WaitFor();

    EXPECT_TRUE(handedOff);
    EXPECT_TRUE(ranBeforeReturn);
    EXPECT_EQ(callId, mainId);
    EXPECT_NE(workerId, mainId);
}

TEST(ThreadTest, StopRequestAbandonsAWaitingHandOff)
{
    TMainThreadQueue queue;
    std::atomic<bool> callRan { false };
    // Starts as true, so the false expected at the end must have been written by the worker.
    std::atomic<bool> handedOff { true };
    TTestThread thread(queue, [&](TTestThread& self) { handedOff = self.Synchronize([&] { callRan = true; }); });
    thread.Resume();
    {
        TWatchdog watchdog("the worker's hand-off");
        // WaitForWork returning true means the call is queued. The test does not run it, so the
        // worker is still blocked in Synchronize when the stop request comes.
        while (!queue.WaitForWork(100)) { }
    }

    thread.Terminate();
    {
        TWatchdog watchdog("joining a worker whose hand-off was abandoned");
        thread.WaitFor();
    }
    // The abandoned call has to be gone from the queue, not just ignored by the worker, or it
    // would run here after its thread had ended.
    EXPECT_EQ(queue.RunPending(), 0);
    EXPECT_FALSE(handedOff);
    EXPECT_FALSE(callRan);
    EXPECT_TRUE(thread.Finished());
}

TEST(ThreadTest, SynchronizeAfterTheStopRequestQueuesNothing)
{
    TMainThreadQueue queue;
    bool handedOff = true;
    bool callRan = false;
    TTestThread thread(queue, [&](TTestThread& self) { handedOff = self.Synchronize([&] { callRan = true; }); });
    // The stop request comes before the start, yet the body still runs: handedOff can only turn
    // false through the worker's assignment.
    thread.Terminate();
    thread.Resume();
    {
        TWatchdog watchdog("a worker stopped before it started");
        thread.WaitFor();
    }
    EXPECT_FALSE(queue.WaitForWork(0));
    EXPECT_FALSE(handedOff);
    EXPECT_FALSE(callRan);
}

TEST(ThreadTest, DestroyingAThreadBlockedInSynchronizeDoesNotHang)
{
    TMainThreadQueue queue;
    std::atomic<int> callsRun { 0 };
    std::atomic<bool> lastHandOff { true };
    std::atomic<bool> returned { false };
    auto thread = std::make_unique<TTestThread>(queue, [&](TTestThread& self) {
        // The first hand-off is never served, so the loop can end only when the stop request makes
        // Synchronize return false and Terminated true.
        while (!self.Terminated())
            lastHandOff = self.Synchronize([&] { ++callsRun; });
        returned = true;
    });
    thread->Resume();
    {
        TWatchdog watchdog("the worker's hand-off");
        while (!queue.WaitForWork(100)) { }
    }
    {
        TWatchdog watchdog("destroying a thread whose worker waits for the main thread");
        // The main thread joins the worker here and cannot serve the queue meanwhile. Unless the
        // stop request frees the worker first, each would wait for the other for ever.
        thread.reset();
    }
    // The worker left Execute through its abandoned hand-off, and the queue
    // holds nothing of it.
    EXPECT_TRUE(returned);
    EXPECT_FALSE(lastHandOff);
    EXPECT_EQ(callsRun, 0);
    EXPECT_FALSE(queue.HasPending());
    EXPECT_EQ(queue.RunPending(), 0);
}

TEST(ThreadTest, PauseEndsEarlyOnTheStopRequest)
{
    TMainThreadQueue queue;
    std::atomic<bool> pausing { false };
    TTestThread thread(queue, [&](TTestThread& self) {
        pausing = true;
        self.Pause(10 * 60 * 1000);
    });
    thread.Resume();
    {
        TWatchdog watchdog("the worker to start");
        // The flag is set just before Pause, so the stop request may come shortly before the pause
        // begins or during it. Both must end it early.
        while (!pausing)
            std::this_thread::yield();
    }

    // The watchdog's limit is far below the pause: only an early end passes.
    TWatchdog watchdog("a ten-minute pause after the stop request");
    thread.TerminateAndWait();
    EXPECT_TRUE(thread.Finished());
}

TEST(ThreadTest, ExceptionOfASynchronizedCallReachesTheWorker)
{
    TMainThreadQueue queue;
    std::string caught;
    TTestThread thread(queue, [&](TTestThread& self) {
        try {
            // The lambda throws on the main thread, but the exception has to come out of
            // Synchronize on the worker. If it left RunPending instead, it would end the test.
            self.Synchronize([] { throw std::runtime_error("frame failed"); });
        } catch (const std::runtime_error& error) {
            caught = error.what();
        }
    });
    thread.Resume();
    ServeUntilFinished(queue, thread);
    thread.WaitFor();
    EXPECT_EQ(caught, "frame failed");
}

TEST(ThreadTest, ExceptionEscapingExecuteEndsTheThreadQuietly)
{
    TMainThreadQueue queue;
    // An exception that leaves the function of a std::thread ends the process, so it has to be
    // caught around Execute. It is kept for FatalException, and WaitFor returns normally.
    TTestThread thread(queue, [](TTestThread&) { throw std::runtime_error("worker failed"); });
    EXPECT_EQ(thread.FatalException(), nullptr);
    thread.Resume();
    {
        TWatchdog watchdog("a worker whose Execute threw");
        thread.WaitFor();
    }
    ASSERT_TRUE(thread.Finished());
    // Fatal, because rethrowing a null exception pointer is undefined.
    ASSERT_NE(thread.FatalException(), nullptr);
    EXPECT_THROW(std::rethrow_exception(thread.FatalException()), std::runtime_error);
}

TEST(ThreadTest, ThreadNeverResumedNeverRunsAndOutlivesItsQueue)
{
    auto queue = std::make_unique<TMainThreadQueue>();
    bool ran = false;
    auto thread = std::make_unique<TTestThread>(*queue, [&](TTestThread&) { ran = true; });
    TWatchdog watchdog("a thread that never started");
    // With no worker to join, this has to return at once and must not wait for a start that never
    // comes.
    thread->WaitFor();
    EXPECT_FALSE(thread->Started());
    EXPECT_FALSE(thread->Finished());
    queue.reset();
    // Its destructor stops it, which must not touch the queue that is gone.
    thread.reset();
    EXPECT_FALSE(ran);
}

TEST(ThreadTest, ThreadMayWaitForItself)
{
    TMainThreadQueue queue;
    // A thread cannot join itself, so the wait has to return when called from the worker;
    // otherwise Execute could never end. The test's own WaitFor still joins it.
    TTestThread thread(queue, [](TTestThread& self) { self.TerminateAndWait(); });
    thread.Resume();
    TWatchdog watchdog("a worker waiting for itself");
    thread.WaitFor();
    EXPECT_TRUE(thread.Finished());
}

TEST(ThreadTest, PriorityIsAppliedAtStartAndWhileRunning)
{
    TMainThreadQueue queue;
    // Both variables start with the opposite of what is expected, so a reading that never took
    // place fails the test.
    TThreadPriority atStart = TThreadPriority::tpNormal;
    TThreadPriority afterChange = TThreadPriority::tpIdle;
    TTestThread thread(queue, [&](TTestThread& self) {
        atStart = Testing::CurrentThreadPriority();
        // The change is made on the main thread while this worker waits.
        self.Synchronize([&] { self.SetPriority(TThreadPriority::tpNormal); });
        afterChange = Testing::CurrentThreadPriority();
    });
    // Set before the thread exists: kept and applied when it starts.
    thread.SetPriority(TThreadPriority::tpIdle);
    EXPECT_EQ(thread.Priority(), TThreadPriority::tpIdle);
    thread.Resume();
    ServeUntilFinished(queue, thread);
    thread.WaitFor();

    EXPECT_EQ(atStart, TThreadPriority::tpIdle);
    EXPECT_EQ(afterChange, TThreadPriority::tpNormal);
    EXPECT_EQ(thread.Priority(), TThreadPriority::tpNormal);
}

} // namespace
} // namespace Tarvex
