#include "platform/core/WaitLock.h"

#include <chrono>
#include <condition_variable>

namespace Tarvex {

struct TWaitLock::TImpl {
    std::mutex Mutex;
};

TWaitLock::TWaitLock()
    : m_impl(std::make_unique<TImpl>())
{
}
TWaitLock::~TWaitLock() = default;

void TWaitLock::lock() { m_impl->Mutex.lock(); }
void TWaitLock::unlock() { m_impl->Mutex.unlock(); }

struct TWaitCondition::TImpl {
    std::condition_variable Condition;
};

TWaitCondition::TWaitCondition()
    : m_impl(std::make_unique<TImpl>())
{
}
TWaitCondition::~TWaitCondition() = default;

void TWaitCondition::WaitOnce(std::unique_lock<TWaitLock>& lock, int timeoutMs)
{
    // Waits on the lock's own mutex, taking it over from the caller's lock
    // for the wait and handing it back after.
    std::unique_lock inner(lock.mutex()->m_impl->Mutex, std::adopt_lock);
    if (timeoutMs < 0)
        m_impl->Condition.wait(inner);
    else
        m_impl->Condition.wait_for(inner, std::chrono::milliseconds(timeoutMs));
    inner.release();
}

void TWaitCondition::NotifyAll() { m_impl->Condition.notify_all(); }

} // namespace Tarvex
