#include "platform/core/MainThreadQueue.h"

#include <exception>
#include <utility>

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

TMainThreadQueue::THandOff TMainThreadQueue::RunAsMainThread(const void* owner, const std::function<void()>& call)
{
    return RunAsMainThread(owner, call, nullptr).Result;
}

TMainThreadQueue::TWorkerHandOff TMainThreadQueue::RunAsMainThread(
    const void* owner, const std::function<void()>& call, const std::atomic<bool>* stopRequested)
{
    const auto stopped = [stopRequested] { return stopRequested && stopRequested->load(std::memory_order_acquire); };

    if (std::this_thread::get_id() == m_mainThreadId) {
        if (stopped())
            return {};
        call();
        return { THandOff::Ran };
    }

    if (std::optional<TWorkerHandOff> lent = RunLent(call, stopRequested))
        return *lent;

    TPending pending;
    pending.Owner = owner;
    pending.Call = &call;
    std::function<void()> wake;
    {
        std::lock_guard lock(m_mutex);
        if (m_closing || stopped())
            return {};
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
    return { ran ? THandOff::Ran : THandOff::Abandoned };
}

std::optional<TMainThreadQueue::TWorkerHandOff> TMainThreadQueue::RunLent(
    const std::function<void()>& call, const std::atomic<bool>* stopRequested)
{
    std::unique_lock lock(m_mutex);
    if (m_lentRunning && m_lentWorker == std::this_thread::get_id()) {
        // Made from within the worker's own lent call, which holds the
        // main thread already.
        lock.unlock();
        call();
        return TWorkerHandOff { THandOff::Ran };
    }
    m_finished.Wait(lock, [this] { return !m_lentRunning || !m_lent; });
    // A call queued earlier runs first, on the main thread, and so must
    // this one.
    if (!m_lent || !m_pending.empty())
        return std::nullopt;
    if (m_closing || (stopRequested && stopRequested->load(std::memory_order_acquire)))
        return TWorkerHandOff {};
    m_lentRunning = true;
    m_lentWorker = std::this_thread::get_id();
    ++m_waiting;
    const std::function<void()> before = m_beforeLentCall;
    const std::function<void()> after = m_afterLentCall;
    lock.unlock();

    TWorkerHandOff done { THandOff::Ran };
    std::exception_ptr failure;
    try {
        if (before)
            before();
        call();
        if (after) {
            const auto start = std::chrono::steady_clock::now();
            after();
            done.AfterCall = std::chrono::steady_clock::now() - start;
        }
    } catch (...) {
        failure = std::current_exception();
    }

    lock.lock();
    m_lentRunning = false;
    --m_waiting;
    m_callsRun.fetch_add(1, std::memory_order_relaxed);
    lock.unlock();
    m_finished.NotifyAll();
    if (failure)
        std::rethrow_exception(failure);
    return done;
}

TMainThreadQueue::TLent::TLent(TMainThreadQueue& queue)
    : m_queue(queue)
{
    std::lock_guard lock(m_queue.m_mutex);
    m_queue.m_lent = true;
}

TMainThreadQueue::TLent::~TLent()
{
    std::unique_lock lock(m_queue.m_mutex);
    m_queue.m_lent = false;
    m_queue.m_finished.Wait(lock, [this] { return !m_queue.m_lentRunning; });
}

void TMainThreadQueue::SetLentCallHooks(std::function<void()> before, std::function<void()> after)
{
    std::lock_guard lock(m_mutex);
    m_beforeLentCall = std::move(before);
    m_afterLentCall = std::move(after);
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
        // Moved: once the worker may run, the exception is its alone.
        pending->Failure = std::move(failure);
        pending->State = TPending::TState::Done;
        // Woken with the lock still held here, the worker would only block
        // on it again.
        lock.unlock();
        m_finished.NotifyAll();
        lock.lock();
        ++ran;
    }
    m_callsRun.fetch_add(static_cast<std::uint64_t>(ran), std::memory_order_relaxed);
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
