#include "platform/x11/Termination.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <unistd.h>

namespace Tarvex {

namespace {

// The one pipe the handler writes to; a signal handler has nothing else to
// go on. The flag lets a loop that looks every frame skip reading the pipe.
std::atomic<int> gSignalPipe { -1 };
std::atomic<bool> gSignalCame { false };

extern "C" void OnTerminationSignal(int)
{
    const int saved = errno;
    const int fd = gSignalPipe.load();
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
    }
    // Set after the write, so that a Take that sees the flag always finds
    // the byte it drains.
    gSignalCame.store(true);
    errno = saved;
}

void Handle(int signal, void (*handler)(int))
{
    struct sigaction action { };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

} // namespace

TTermination::TTermination()
    : m_pipe(OpenPipe())
{
    if (!m_pipe.Read)
        throw std::runtime_error("The system could not make a pipe for signals.");
    gSignalCame.store(false);
    gSignalPipe.store(m_pipe.Write.get());
    Handle(SIGTERM, &OnTerminationSignal);
    Handle(SIGINT, &OnTerminationSignal);
}

TTermination::~TTermination()
{
    Handle(SIGTERM, SIG_DFL);
    Handle(SIGINT, SIG_DFL);
    gSignalPipe.store(-1);
}

bool TTermination::Take()
{
    if (!gSignalCame.exchange(false))
        return false;
    char bytes[16];
    while (read(m_pipe.Read.get(), bytes, sizeof bytes) > 0) { }
    return true;
}

} // namespace Tarvex
