#pragma once

#include "platform/core/WaitLock.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <thread>

namespace Tarvex {

// Calls that worker threads hand to the main thread. A worker queues a call
// and blocks until the main thread has run it or the call was abandoned;
// the main thread runs queued calls between its window events. While the
// main thread waits lent (TLent), a worker runs its call itself instead.
class TMainThreadQueue {
public:
    enum class THandOff { Ran, Abandoned };

    TMainThreadQueue() = default;
    TMainThreadQueue(const TMainThreadQueue&) = delete;
    TMainThreadQueue& operator=(const TMainThreadQueue&) = delete;
    // Abandons whatever is still waiting, so no worker stays blocked, and
    // waits until every worker has left the queue.
    ~TMainThreadQueue();

    // Worker side. Runs the call as the main thread: queued for it, or here
    // while it waits lent (TLent). Blocks until the call has run or has been
    // abandoned by Abandon(owner). A call that throws rethrows here. Owner identifies the caller for Abandon. Called on the
    // thread that made the queue, the call runs at once: that thread is the
    // main thread and would otherwise wait for itself.
    THandOff RunAsMainThread(const void* owner, const std::function<void()>& call);

    // Abandons the calls of owner that have not started; their workers
    // return Abandoned. A call that is running is left to finish.
    void Abandon(const void* owner);

    // Main-thread side: runs every call queued so far; returns how many ran.
    int RunPending();
    // Whether a call is queued and not yet started; any thread.
    bool HasPending();
    // How many calls have run since the queue was made, queued or lent (for
    // a rain worker, the frames drawn; for measurements).
    std::uint64_t CallsRun() const { return m_callsRun.load(std::memory_order_relaxed); }
    // Main-thread side: blocks until a call is queued or timeoutMs passes
    // (negative: no limit). Returns whether a call is waiting.
    bool WaitForWork(int timeoutMs);

    // Called (from the queuing thread) after a call is queued, so that a
    // backend whose main thread sleeps in its own event wait can wake it.
    void SetWakeHook(std::function<void()> hook);

    // Main-thread side, around a wait in which the main thread touches
    // nothing of its own: meanwhile a worker runs its call itself, at once,
    // between the hooks below, one worker at a time, and the main thread
    // sleeps on. Leaving waits for such a call to end. Not nested.
    // So a call never runs beside the main thread's own work, wherever it
    // runs: what the main thread owns (its windows, its display) is used
    // by one thread at a time, though not always by the same one.
    class TLent {
    public:
        explicit TLent(TMainThreadQueue& queue);
        ~TLent();
        TLent(const TLent&) = delete;
        TLent& operator=(const TLent&) = delete;

    private:
        TMainThreadQueue& m_queue;
    };
    // Run on the worker before and after each call it runs itself while
    // lent: a backend makes sure there that the display is done reading
    // the last frame, and sends what the call drew.
    void SetLentCallHooks(std::function<void()> before, std::function<void()> after);

private:
    struct TPending;
    friend class TThread;

    // How a worker's hand-off went, and the time the worker spent in the
    // hook after a call it ran itself: work the main thread would otherwise
    // have done while the worker went on.
    struct TWorkerHandOff {
        THandOff Result { THandOff::Abandoned };
        std::chrono::steady_clock::duration AfterCall {};
    };
    // As RunAsMainThread, but abandoned without queuing when stopRequested
    // is set. The flag is read under the queue's lock, so a stop request
    // that sets it before calling Abandon cannot slip between a worker's
    // test and its queuing.
    TWorkerHandOff RunAsMainThread(
        const void* owner, const std::function<void()>& call, const std::atomic<bool>* stopRequested);

    // A worker's call run on the worker while the main thread is lent;
    // nothing when the main thread was busy and the call is to be queued.
    std::optional<TWorkerHandOff> RunLent(const std::function<void()>& call, const std::atomic<bool>* stopRequested);

    TWaitLock m_mutex;
    TWaitCondition m_queued;
    TWaitCondition m_finished;

    std::deque<TPending*> m_pending;
    std::function<void()> m_wake;
    std::function<void()> m_beforeLentCall;
    std::function<void()> m_afterLentCall;
    const std::thread::id m_mainThreadId { std::this_thread::get_id() };
    std::atomic<std::uint64_t> m_callsRun { 0 };
    int m_waiting { 0 }; // workers inside RunAsMainThread
    bool m_closing { false };
    bool m_lent { false }; // the main thread waits and lets workers run their calls
    bool m_lentRunning { false }; // a worker runs its call while lent
    std::thread::id m_lentWorker {}; // which, while it does
};

} // namespace Tarvex
