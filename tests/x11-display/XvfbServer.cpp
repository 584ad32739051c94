#include "x11-display/XvfbServer.h"

#include "platform/core/posix/FileDescriptor.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Tarvex::Testing {

namespace {

using TClock = std::chrono::steady_clock;

// Long enough for a loaded machine; a server that takes longer is broken.
constexpr std::chrono::seconds StartLimit { 10 };
constexpr int StopLimitMs = 5000;

int MillisecondsLeft(TClock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// What became of a server that never named its display. Looked at, not
// reaped: the process handle still waits for it.
std::string WhyNotStarted(pid_t server)
{
    siginfo_t ended {};
    if (waitid(P_PID, static_cast<id_t>(server), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 || ended.si_pid == 0)
        return "Xvfb did not name its display in time";
    if (ended.si_code == CLD_EXITED && ended.si_status == 127)
        return "Xvfb could not be started; is it installed?";
    return "Xvfb ended before it named its display (status " + std::to_string(ended.si_status) + ")";
}

// The display number Xvfb writes, a line, once it takes connections; empty
// when the pipe closes or the time runs out first.
std::string ReadDisplayNumber(int fd)
{
    const TClock::time_point deadline = TClock::now() + StartLimit;
    std::string line;
    while (line.find('\n') == std::string::npos) {
        pollfd wait { .fd = fd, .events = POLLIN, .revents = 0 };
        if (poll(&wait, 1, MillisecondsLeft(deadline)) <= 0)
            return {};
        char buffer[16];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0)
            return {};
        if (got > 0)
            line.append(buffer, static_cast<std::size_t>(got));
    }
    line.erase(line.find('\n'));
    return line;
}

} // namespace

// Asked to end first, so that it takes its socket and lock file with it;
// killed only when it does not.
void XvfbDetail::Stop(TServerProcess process)
{
    if (getpid() != process.Starter)
        return;
    kill(process.Server, SIGTERM);
    const TFileDescriptor exit(static_cast<int>(syscall(SYS_pidfd_open, process.Server, 0)));
    pollfd wait { .fd = exit.get(), .events = POLLIN, .revents = 0 };
    if (!exit || poll(&wait, 1, StopLimitMs) <= 0)
        kill(process.Server, SIGKILL);
    int status = 0;
    waitpid(process.Server, &status, 0);
}

TXvfbServer::TXvfbServer()
{
    TPipe pipe = OpenPipe();
    if (!pipe.Read)
        throw std::runtime_error("no pipe for Xvfb's display number");
    // Made before the fork: the child only calls what is safe there.
    const std::string fd = std::to_string(pipe.Write.get());
    const std::string screen = std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + "x24";
    // No reset when the last client goes: the tests of one program share it.
    const char* const argv[] = { "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
        "-noreset", nullptr };
    const pid_t starter = getpid();
    const pid_t server = fork();
    if (server < 0)
        throw std::runtime_error("no process for Xvfb");
    if (server == 0) {
        // A test program killed by a time limit takes its server with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != starter)
            _exit(1);
        fcntl(pipe.Write.get(), F_SETFD, 0);
        execvp(argv[0], const_cast<char* const*>(argv));
        _exit(127);
    }
    m_process.reset(TServerProcess { .Server = server, .Starter = starter });
    pipe.Write.reset();
    const std::string number = ReadDisplayNumber(pipe.Read.get());
    if (number.empty())
        throw std::runtime_error(WhyNotStarted(server));
    m_displayName = ":" + number;
}

} // namespace Tarvex::Testing
