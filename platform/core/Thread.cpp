#include "platform/core/Thread.h"

#include "platform/core/ThreadPriority.h"

#include <algorithm>

namespace Tarvex {

TThread::TThread(TMainThreadQueue& mainThread)
    : m_mainThread(mainThread)
{
}

TThread::~TThread()
{
    if (!m_thread.joinable())
        return;
    Terminate();
    if (m_thread.get_id() == std::this_thread::get_id()) {
        // Destroyed from its own Execute: joining itself is impossible, and
        // a joinable std::thread would end the process.
        m_thread.detach();
        return;
    }
    WaitFor();
}

void TThread::Resume()
{
    std::lock_guard lock(m_priorityMutex);
    if (m_started)
        return;
    m_started = true;
    m_thread = std::thread(&TThread::Run, this);
}

void TThread::Terminate()
{
    m_terminated.store(true, std::memory_order_release);
    m_pause.Open();
    // A thread that never started has handed nothing over, and its queue
    // may already be gone.
    if (m_started)
        m_mainThread.Abandon(this);
}

void TThread::WaitFor()
{
    // The worker itself may come here (directly or through the
    // destructor); it reads m_thread only before it ends, and a join of
    // that m_thread only writes after it has ended.
    if (m_thread.get_id() == std::this_thread::get_id())
        return;
    std::lock_guard lock(m_joinMutex);
    if (m_thread.joinable())
        m_thread.join();
}

void TThread::TerminateAndWait()
{
    Terminate();
    WaitFor();
}

void TThread::SetPriority(TThreadPriority priority)
{
    std::lock_guard lock(m_priorityMutex);
    m_priority.store(priority, std::memory_order_release);
    if (m_thread.joinable())
        ApplyThreadPriority(m_thread, priority);
}

bool TThread::Synchronize(const std::function<void()>& call)
{
    if (Terminated())
        return false;
    const TMainThreadQueue::TWorkerHandOff handOff = m_mainThread.RunAsMainThread(this, call, &m_terminated);
    m_pauseCredit += handOff.AfterCall;
    return handOff.Result == TMainThreadQueue::THandOff::Ran;
}

void TThread::Pause(int ms)
{
    if (ms <= 0 || Terminated())
        return;
    const auto credit = std::chrono::duration_cast<std::chrono::milliseconds>(m_pauseCredit);
    const int taken = static_cast<int>(std::min<long long>(credit.count(), ms));
    m_pauseCredit -= std::chrono::milliseconds(taken);
    m_pause.Pause(ms - taken);
}

void TThread::Run()
{
    ApplyPriority();
    try {
        Execute();
    } catch (...) {
        m_fatal = std::current_exception();
    }
    m_finished.store(true, std::memory_order_release);
}

void TThread::ApplyPriority()
{
    // Waits for Resume to finish storing m_thread.
    std::lock_guard lock(m_priorityMutex);
    ApplyThreadPriority(m_thread, m_priority.load(std::memory_order_acquire));
}

} // namespace Tarvex
