#pragma once

#include <chrono>
#include <memory>
#include <mutex>

namespace Tarvex {

// The lock and condition that threads handing work to each other wait on,
// one pair per system: each takes the cheapest wait its system offers
// (docs/waits-under-wine.md).
class TWaitLock {
public:
    TWaitLock();
    ~TWaitLock();
    TWaitLock(const TWaitLock&) = delete;
    TWaitLock& operator=(const TWaitLock&) = delete;

    void lock();
    void unlock();

private:
    friend class TWaitCondition;
    struct TImpl;
    std::unique_ptr<TImpl> m_impl;
};

class TWaitCondition {
public:
    TWaitCondition();
    ~TWaitCondition();
    TWaitCondition(const TWaitCondition&) = delete;
    TWaitCondition& operator=(const TWaitCondition&) = delete;

    // Blocks until done() holds; lock is held whenever done is tested.
    template <typename TDone> void Wait(std::unique_lock<TWaitLock>& lock, TDone done)
    {
        while (!done())
            WaitOnce(lock, -1);
    }

    // As Wait, but gives up after timeoutMs; returns done().
    template <typename TDone> bool WaitFor(std::unique_lock<TWaitLock>& lock, int timeoutMs, TDone done);

    void NotifyAll();

private:
    // One wait, which may also end spuriously; timeoutMs negative: no limit.
    void WaitOnce(std::unique_lock<TWaitLock>& lock, int timeoutMs);
    // Milliseconds on a steady clock, for WaitFor's deadline.
    static long long Now()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    struct TImpl;
    std::unique_ptr<TImpl> m_impl;
};

template <typename TDone> bool TWaitCondition::WaitFor(std::unique_lock<TWaitLock>& lock, int timeoutMs, TDone done)
{
    const long long deadline = Now() + timeoutMs;
    while (!done()) {
        const long long left = deadline - Now();
        if (left <= 0)
            return done();
        WaitOnce(lock, static_cast<int>(left));
    }
    return true;
}

} // namespace Tarvex
