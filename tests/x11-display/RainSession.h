#pragma once

#include "platform/x11/Display.h"
#include "platform/x11/FormHost.h"
#include "platform/x11/Termination.h"
#include "platform/x11/Win32Api.h"

#include <functional>

namespace Tarvex::Testing {

// The program's side in a rain mode: its connection, the facade over it and
// the form host whose loop hands the X events to the form windows. Forms
// made on Host() must go before the session does.
class TRainSession {
public:
    explicit TRainSession(bool followParentSize = false)
        : m_host(m_display, m_api, m_termination, followParentSize)
    {
    }

    TX11Display& Display() { return m_display; }
    TX11Win32Api& Api() { return m_api; }
    TX11FormHost& Host() { return m_host; }

    // One turn of the loop over everything the server has sent up to a
    // round trip (all that the other program's finished calls caused), and
    // a round trip after it, by which what the windows asked in turn is done.
    void Settle();
    // Turns the loop until done() holds; false when it does not within a
    // few seconds.
    [[nodiscard]] bool LoopUntil(const std::function<bool()>& done);

private:
    TX11Display m_display;
    TX11Win32Api m_api { &m_display };
    TTermination m_termination;
    TX11FormHost m_host;
};

} // namespace Tarvex::Testing
