#pragma once

#include "platform/core/MainThreadQueue.h"
#include "platform/core/PauseGate.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace Tarvex {

enum class TThreadPriority { tpIdle, tpNormal };

// A worker thread, created suspended: Execute runs once Resume is called.
// Terminate is the stop request: it sets Terminated, wakes a pause in
// Pause and abandons a hand-off to the main thread that has not started.
// A derived class must call TerminateAndWait in its own destructor, so that
// Execute never runs against a half-destroyed object. An exception that
// escapes Execute ends the thread quietly and is kept in FatalException.
class TThread {
public:
    explicit TThread(TMainThreadQueue& mainThread);
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;
    virtual ~TThread();

    void Resume();
    void Terminate();
    bool Terminated() const { return m_terminated.load(std::memory_order_acquire); }
    // Waits until Execute has returned (at once when it never started).
    void WaitFor();
    void TerminateAndWait();

    TThreadPriority Priority() const { return m_priority.load(std::memory_order_acquire); }
    // Takes effect at once on a running thread; before Resume it is kept
    // and applied when the thread starts.
    void SetPriority(TThreadPriority priority);

    bool Started() const { return m_started; }
    bool Finished() const { return m_finished.load(std::memory_order_acquire); }
    // What escaped Execute, or null; meaningful once Finished.
    std::exception_ptr FatalException() const { return m_fatal; }

protected:
    virtual void Execute() = 0;

    // Runs call as the main thread and waits for it: there, or on this
    // thread while the main thread waits lent (TMainThreadQueue::TLent).
    // Returns false when the stop request abandoned it (call did not run).
    bool Synchronize(const std::function<void()>& call);
    // Sleeps ms milliseconds, ending early on the stop request.
    void Pause(int ms);

private:
    void Run();
    void ApplyPriority();

    TMainThreadQueue& m_mainThread;
    std::thread m_thread;
    std::atomic<bool> m_terminated { false };
    std::atomic<bool> m_finished { false };
    bool m_started { false };
    std::atomic<TThreadPriority> m_priority { TThreadPriority::tpNormal };
    // Held by Resume while it stores m_thread and by every priority change,
    // so the worker's own start-up sees m_thread set and the last priority
    // asked for is the one that stays.
    std::mutex m_priorityMutex;
    std::mutex m_joinMutex;
    TPauseGate m_pause;
    // Time this worker spent sending what its hand-offs drew, work the main
    // thread would have done while the worker paused: the pauses take it
    // off, whole milliseconds at a time, so the worker keeps its pace.
    std::chrono::steady_clock::duration m_pauseCredit {};
    std::exception_ptr m_fatal;
};

} // namespace Tarvex
