#include "x11-display/RainSession.h"

#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <poll.h>

namespace Tarvex::Testing {

namespace {

// Far beyond what a bare server needs, so that only a fault fails.
constexpr std::chrono::seconds LoopLimit { 5 };

} // namespace

void TRainSession::Settle()
{
    XSync(m_display.Get(), False);
    m_host.DispatchEvents();
    XSync(m_display.Get(), False);
}

bool TRainSession::LoopUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + LoopLimit;
    for (;;) {
        Settle();
        if (done())
            return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        // Woken by the next event, if one is still to come.
        pollfd wait { .fd = m_display.Fd(), .events = POLLIN, .revents = 0 };
        poll(&wait, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
    }
}

} // namespace Tarvex::Testing
