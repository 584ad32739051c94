/*
 * Takes the keyboard and the pointer independently, keeping whichever succeeds and asking again
 * for the other. Nothing here waits: the owner sleeps for MillisecondsToRetry and then calls
 * Retry.
 */
#include "platform/x11/InputGrab.h"

#include <X11/Xlib.h>
#include <algorithm>

namespace Tarvex {

namespace {

using namespace std::chrono_literals;

// Counted from construction, not from the last try: a try at 4.9 s sets the next at 5.0 s, and one
// at 5.0 s sets it at 6.0 s.
constexpr auto QuickRetries = 5s;
constexpr auto QuickInterval = 100ms;
constexpr auto SlowInterval = 1s;
constexpr unsigned int PointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

} // namespace

TX11InputGrab::TX11InputGrab(_XDisplay* display, unsigned long window, TClock::time_point now)
    : m_display(display)
    , m_window(window)
    , m_first(now)
{
    Take(now);
}

TX11InputGrab::~TX11InputGrab()
{
    if (m_keyboard)
        XUngrabKeyboard(m_display, CurrentTime);
    if (m_pointer)
        XUngrabPointer(m_display, CurrentTime);
    XFlush(m_display);
}

void TX11InputGrab::Retry(TClock::time_point now)
{
    if (!Held() && now >= m_next)
        Take(now);
}

int TX11InputGrab::MillisecondsToRetry(TClock::time_point now) const
{
    if (Held())
        return -1;
    // Rounded up, so that 0.3 ms left gives 1 and not 0; a caller waking too early would spin.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(m_next - now);
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, wait.count()));
}

// Every event goes to the window itself (no owner events): nothing else of
// the program's has a say while the saver runs.
void TX11InputGrab::Take(TClock::time_point now)
{
    // What is already held is not asked for again.
    if (!m_keyboard)
        m_keyboard = XGrabKeyboard(m_display, m_window, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    if (!m_pointer)
        m_pointer = XGrabPointer(m_display, m_window, False, PointerEvents, GrabModeAsync, GrabModeAsync, None, None,
                        CurrentTime)
            == GrabSuccess;
    m_next = now + (now - m_first < QuickRetries ? QuickInterval : SlowInterval);
}

} // namespace Tarvex
