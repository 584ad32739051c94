#include "platform/core/MainThreadQueue.h"

#include <exception>

namespace Tarvex {

// One hand-off. It lives on the waiting worker's stack; the main thread may
// touch it only until it marks it Done, because the worker returns (and the
// record is gone) as soon as it sees that.
struct TMainThreadQueue::TPending {
    enum class TState { Queued, Running, Done, Abandoned };

    const void* Owner { nullptr };
    const std::function<void()>* Call { nullptr };
    TState State { TState::Queued };
    std::exception_ptr Failure;
};

TMainThreadQueue::~TMainThreadQueue()
{
    std::unique_lock lock(m_mutex);
    m_closing = true;
    for (TPending* pending : m_pending)
        pending->State = TPending::TState::Abandoned;
    m_pending.clear();
    m_finished.NotifyAll();
    // A woken worker still has to take the lock once more to return; the
    // lock and the condition must outlive that.
    m_finished.Wait(lock, [this] { return m_waiting == 0; });
}

TMainThreadQueue::THandOff TMainThreadQueue::RunOnMainThread(const void* owner, const std::function<void()>& call)
{
    return RunOnMainThread(owner, call, nullptr);
}

TMainThreadQueue::THandOff TMainThreadQueue::RunOnMainThread(
    const void* owner, const std::function<void()>& call, const std::atomic<bool>* stopRequested)
{
    const auto stopped = [stopRequested] { return stopRequested && stopRequested->load(std::memory_order_acquire); };

    if (std::this_thread::get_id() == m_mainThreadId) {
        if (stopped())
            return THandOff::Abandoned;
        call();
        return THandOff::Ran;
    }

    TPending pending;
    pending.Owner = owner;
    pending.Call = &call;
    std::function<void()> wake;
    {
        std::lock_guard lock(m_mutex);
        if (m_closing || stopped())
            return THandOff::Abandoned;
        m_pending.push_back(&pending);
        ++m_waiting;
        wake = m_wake;
    }
    m_queued.NotifyAll();
    if (wake)
        wake();

    std::unique_lock lock(m_mutex);
    m_finished.Wait(lock,
        [&pending] { return pending.State == TPending::TState::Done || pending.State == TPending::TState::Abandoned; });
    --m_waiting;
    if (m_waiting == 0 && m_closing)
        m_finished.NotifyAll();
    const bool ran = pending.State == TPending::TState::Done;
    lock.unlock();

    if (pending.Failure)
        std::rethrow_exception(pending.Failure);
    return ran ? THandOff::Ran : THandOff::Abandoned;
}

void TMainThreadQueue::Abandon(const void* owner)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_pending, [owner](TPending* pending) {
        if (pending->Owner != owner)
            return false;
        pending->State = TPending::TState::Abandoned;
        return true;
    });
    m_finished.NotifyAll();
}

int TMainThreadQueue::RunPending()
{
    std::unique_lock lock(m_mutex);
    // Only what is queued now: a call that queues more work (or a worker
    // that hands over its next frame at once) must not keep us here.
    std::size_t budget = m_pending.size();
    int ran = 0;
    while (budget > 0 && !m_pending.empty()) {
        --budget;
        TPending* pending = m_pending.front();
        m_pending.pop_front();
        pending->State = TPending::TState::Running;
        const std::function<void()>& call = *pending->Call;
        lock.unlock();

        std::exception_ptr failure;
        try {
            call();
        } catch (...) {
            failure = std::current_exception();
        }

        lock.lock();
        pending->Failure = failure;
        pending->State = TPending::TState::Done;
        // Woken with the lock still held here, the worker would only block
        // on it again.
        lock.unlock();
        m_finished.NotifyAll();
        lock.lock();
        ++ran;
    }
    m_callsRun += static_cast<std::uint64_t>(ran);
    return ran;
}

bool TMainThreadQueue::HasPending()
{
    std::lock_guard lock(m_mutex);
    return !m_pending.empty();
}

bool TMainThreadQueue::WaitForWork(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    const auto hasWork = [this] { return !m_pending.empty(); };
    if (timeoutMs < 0) {
        m_queued.Wait(lock, hasWork);
        return true;
    }
    return m_queued.WaitFor(lock, timeoutMs, hasWork);
}

void TMainThreadQueue::SetWakeHook(std::function<void()> hook)
{
    std::lock_guard lock(m_mutex);
    m_wake = std::move(hook);
}

} // namespace Tarvex
