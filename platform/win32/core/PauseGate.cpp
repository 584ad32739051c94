#include "platform/core/PauseGate.h"

#include "platform/win32/WinApi.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace Tarvex {

namespace {
// The longest single sleep: how late a pause notices that the gate has
// opened.
constexpr long long SliceMs = 20;
}

// Plain sleeps, in slices, rather than a wait on a kernel object, which
// wakes later under Wine (docs/waits-under-wine.md).
struct TPauseGate::TImpl {
    std::atomic<bool> Opened { false };
};

TPauseGate::TPauseGate()
    : m_impl(std::make_unique<TImpl>())
{
}

TPauseGate::~TPauseGate() = default;

void TPauseGate::Pause(int ms)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(ms);
    while (!m_impl->Opened.load(std::memory_order_acquire)) {
        // Rounded up, so that the pause never ends before its time.
        const auto left = ceil<milliseconds>(deadline - steady_clock::now()).count();
        if (left <= 0)
            return;
        Sleep(static_cast<DWORD>(std::min<long long>(left, SliceMs)));
    }
}

void TPauseGate::Open() { m_impl->Opened.store(true, std::memory_order_release); }

} // namespace Tarvex
