#pragma once

#include <chrono>

struct _XDisplay;

namespace Tarvex {

// The keyboard and the pointer, held by a full-screen window so that no key
// or click reaches a window the user cannot see, whatever a window manager
// does with the focus. Another client may hold either for a while (an open
// menu, a manager's key binding), so what is not yet held is asked for again
// until it is: often at first, then once a second. Released when it goes.
class TX11InputGrab {
public:
    using TClock = std::chrono::steady_clock;

    // window must be viewable.
    TX11InputGrab(_XDisplay* display, unsigned long window, TClock::time_point now);
    ~TX11InputGrab();
    TX11InputGrab(const TX11InputGrab&) = delete;
    TX11InputGrab& operator=(const TX11InputGrab&) = delete;

    bool Held() const { return m_keyboard && m_pointer; }
    // Asks again once the time for it has come.
    void Retry(TClock::time_point now);
    // Milliseconds until the next try, or -1 when everything is held.
    int MillisecondsToRetry(TClock::time_point now) const;

private:
    void Take(TClock::time_point now);

    _XDisplay* m_display;
    unsigned long m_window;
    bool m_keyboard { false };
    bool m_pointer { false };
    TClock::time_point m_first {};
    TClock::time_point m_next {};
};

} // namespace Tarvex
