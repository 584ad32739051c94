/*
 * A lock and a condition variable built on the system's slim primitives, which need no cleanup
 * call. The lock is not recursive: a thread that locks it twice deadlocks.
 */
#include "platform/core/WaitLock.h"

#include "platform/win32/WinApi.h"

namespace Tarvex {

struct TWaitLock::TImpl {
    SRWLOCK Lock = SRWLOCK_INIT;
};

TWaitLock::TWaitLock()
    : m_impl(std::make_unique<TImpl>())
{
}
TWaitLock::~TWaitLock() = default;

void TWaitLock::lock() { AcquireSRWLockExclusive(&m_impl->Lock); }
void TWaitLock::unlock() { ReleaseSRWLockExclusive(&m_impl->Lock); }

struct TWaitCondition::TImpl {
    CONDITION_VARIABLE Condition = CONDITION_VARIABLE_INIT;
};

TWaitCondition::TWaitCondition()
    : m_impl(std::make_unique<TImpl>())
{
}
TWaitCondition::~TWaitCondition() = default;

// The caller must hold the lock; it is released during the wait and held again on return. A
// negative timeout waits without limit. Wake-up, timeout and spurious wake-up look alike, so the
// caller has to check its own condition again.
void TWaitCondition::WaitOnce(std::unique_lock<TWaitLock>& lock, int timeoutMs)
{
    SleepConditionVariableSRW(
        &m_impl->Condition, &lock.mutex()->m_impl->Lock, timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs), 0);
}

void TWaitCondition::NotifyAll() { WakeAllConditionVariable(&m_impl->Condition); }

} // namespace Tarvex
