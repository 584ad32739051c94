#pragma once

#include "platform/core/UniqueHandle.h"

#include <string>
#include <sys/types.h>

namespace Tarvex::Testing {

// The one screen every test server has.
constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;

// The server's process, and the process that started it: a child made by a
// death test shares the handle but must not end the server.
struct TServerProcess {
    pid_t Server { -1 };
    pid_t Starter { -1 };
    friend bool operator==(const TServerProcess& a, const TServerProcess& b) { return a.Server == b.Server; }
};

namespace XvfbDetail {
void Stop(TServerProcess process);
}

// An Xvfb server of the test program's own, on a display number the server
// picks itself, so that tests run side by side and without $DISPLAY.
// Ended, and waited for, when it goes.
class TXvfbServer {
public:
    // Throws when the server does not start or does not name its display.
    TXvfbServer();

    // As $DISPLAY takes it: ":N".
    const std::string& DisplayName() const { return m_displayName; }

private:
    TUniqueHandle<TServerProcess, &XvfbDetail::Stop> m_process;
    std::string m_displayName;
};

} // namespace Tarvex::Testing
