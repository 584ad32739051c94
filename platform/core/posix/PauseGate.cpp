#include "platform/core/PauseGate.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Tarvex {

struct TPauseGate::TImpl {
    std::mutex Mutex;
    std::condition_variable Opened;
    bool Open { false };
};

TPauseGate::TPauseGate()
    : m_impl(std::make_unique<TImpl>())
{
}

TPauseGate::~TPauseGate() = default;

void TPauseGate::Pause(int ms)
{
    std::unique_lock lock(m_impl->Mutex);
    m_impl->Opened.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_impl->Open; });
}

void TPauseGate::Open()
{
    {
        // Set under the lock, so a pause between its test and its sleep
        // cannot miss the wake-up.
        std::lock_guard lock(m_impl->Mutex);
        m_impl->Open = true;
    }
    m_impl->Opened.notify_all();
}

} // namespace Tarvex
