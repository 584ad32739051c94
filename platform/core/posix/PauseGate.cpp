#include "platform/core/PauseGate.h"

#include "platform/core/posix/FileDescriptor.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace Tarvex {

// A pipe that becomes readable for good when the gate opens: a pause is one
// poll, where a condition's timed wait costs several system calls a frame.
struct TPauseGate::TImpl {
    TPipe Gate { OpenPipe() };
};

TPauseGate::TPauseGate()
    : m_impl(std::make_unique<TImpl>())
{
    if (!m_impl->Gate.Read)
        throw std::runtime_error("The system could not make a pipe for a pause.");
}

TPauseGate::~TPauseGate() = default;

void TPauseGate::Pause(int ms)
{
    using TClock = std::chrono::steady_clock;
    const TClock::time_point end = TClock::now() + std::chrono::milliseconds(ms);
    pollfd gate { .fd = m_impl->Gate.Read.get(), .events = POLLIN, .revents = 0 };
    for (int left = ms; left > 0;) {
        const int ready = poll(&gate, 1, left);
        if (ready > 0 || (ready < 0 && errno != EINTR))
            return;
        // A signal ends a poll early; the pause still runs its full length.
        left = static_cast<int>(
            std::chrono::ceil<std::chrono::milliseconds>(end - TClock::now()).count());
    }
}

void TPauseGate::Open()
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(m_impl->Gate.Write.get(), &byte, 1);
}

} // namespace Tarvex
