// A plain top-level window for the end-to-end scenarios to hand to tarvex
// (/p, --window-id, XSCREENSAVER_WINDOW): a flat grey, so that whatever
// tarvex draws into it stands out from what the window shows by itself.
//
//   e2e_helper_window [--at X,Y] [--size WxH] [--resize WxH[,WxH...]] [--resize-after SECONDS]
//
// Prints the window's id (decimal) on a line once it is mapped. Takes the
// next --resize size on each SIGUSR1 (the first also by itself after
// --resize-after seconds); prints "resized" once the server has it. Ends on
// SIGTERM or SIGINT.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct TCloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

struct TSize {
    unsigned Width { 0 };
    unsigned Height { 0 };
};

// The signal handlers' only way out: one byte per signal into a pipe the
// main loop polls beside the X connection.
int SignalWrite = -1;

void OnSignal(int number)
{
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = write(SignalWrite, &byte, 1);
}

class TSignalPipe {
public:
    TSignalPipe()
    {
        int ends[2] { -1, -1 };
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
            std::perror("e2e_helper_window: pipe");
            std::exit(1);
        }
        m_read = ends[0];
        m_write = ends[1];
        SignalWrite = m_write;
        struct sigaction action { };
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        for (int number : { SIGTERM, SIGINT, SIGUSR1 })
            sigaction(number, &action, nullptr);
    }
    ~TSignalPipe()
    {
        for (int number : { SIGTERM, SIGINT, SIGUSR1 })
            signal(number, SIG_DFL);
        SignalWrite = -1;
        close(m_read);
        close(m_write);
    }
    TSignalPipe(const TSignalPipe&) = delete;
    TSignalPipe& operator=(const TSignalPipe&) = delete;

    int Fd() const { return m_read; }

    // One signal that came since the last call, if any; never blocks.
    bool Take(int& number)
    {
        char byte = 0;
        if (read(m_read, &byte, 1) != 1)
            return false;
        number = byte;
        return true;
    }

private:
    int m_read { -1 };
    int m_write { -1 };
};

std::optional<TSize> ParseSize(const char* text)
{
    unsigned width = 0;
    unsigned height = 0;
    char end = 0;
    if (std::sscanf(text, "%ux%u%c", &width, &height, &end) != 2 || width == 0 || height == 0)
        return std::nullopt;
    return TSize { width, height };
}

// Sizes separated by commas; empty when any of them is no size.
std::vector<TSize> ParseSizes(const std::string& text)
{
    std::vector<TSize> sizes;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::optional<TSize> size = ParseSize(text.substr(start, comma - start).c_str());
        if (!size)
            return {};
        sizes.push_back(*size);
        if (comma == std::string::npos)
            return sizes;
        start = comma + 1;
    }
}

[[noreturn]] void Usage()
{
    std::fprintf(
        stderr, "usage: e2e_helper_window [--at X,Y] [--size WxH] [--resize WxH[,WxH...]] [--resize-after SECONDS]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv)
{
    int x = 0;
    int y = 0;
    TSize size { 400, 300 };
    std::vector<TSize> resizes;
    double resizeAfter = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            Usage();
        const char* value = argv[++i];
        char end = 0;
        if (option == "--at") {
            if (std::sscanf(value, "%d,%d%c", &x, &y, &end) != 2)
                Usage();
        } else if (option == "--size") {
            const std::optional<TSize> parsed = ParseSize(value);
            if (!parsed)
                Usage();
            size = *parsed;
        } else if (option == "--resize") {
            resizes = ParseSizes(value);
            if (resizes.empty())
                Usage();
        } else if (option == "--resize-after") {
            if (std::sscanf(value, "%lf%c", &resizeAfter, &end) != 1 || resizeAfter < 0)
                Usage();
        } else {
            Usage();
        }
    }
    if (resizeAfter >= 0 && resizes.empty())
        Usage();

    TSignalPipe signals;
    const std::unique_ptr<Display, TCloseDisplay> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "e2e_helper_window: cannot open the display\n");
        return 1;
    }
    Display* dpy = display.get();
    const int screen = DefaultScreen(dpy);

    XColor grey {};
    grey.red = grey.green = grey.blue = 0x8080;
    XAllocColor(dpy, DefaultColormap(dpy, screen), &grey);
    XSetWindowAttributes attributes {};
    attributes.background_pixel = grey.pixel;
    attributes.event_mask = StructureNotifyMask;
    const Window window = XCreateWindow(dpy, RootWindow(dpy, screen), x, y, size.Width, size.Height, 0, CopyFromParent,
        InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    XStoreName(dpy, window, "Tarvex e2e helper");
    // Asks a window manager, where there is one, to keep the place given.
    XSizeHints hints {};
    hints.flags = USPosition | USSize;
    hints.x = x;
    hints.y = y;
    hints.width = static_cast<int>(size.Width);
    hints.height = static_cast<int>(size.Height);
    XSetWMNormalHints(dpy, window, &hints);
    XMapWindow(dpy, window);

    for (;;) {
        XEvent event;
        XWindowEvent(dpy, window, StructureNotifyMask, &event);
        if (event.type == MapNotify)
            break;
    }
    std::printf("%lu\n", window);
    std::fflush(stdout);

    using TClock = std::chrono::steady_clock;
    const TClock::time_point started = TClock::now();
    // How many sizes were asked for and sent: one at a time goes to the
    // server, the next once it has the last.
    std::size_t asked = 0;
    std::size_t sent = 0;
    TSize awaited {};
    bool awaiting = false;
    pollfd watched[2] { { ConnectionNumber(dpy), POLLIN, 0 }, { signals.Fd(), POLLIN, 0 } };
    for (;;) {
        if (resizeAfter >= 0 && asked == 0
            && std::chrono::duration<double>(TClock::now() - started).count() >= resizeAfter)
            asked = 1;
        if (!awaiting && sent < asked && sent < resizes.size()) {
            awaited = resizes[sent++];
            awaiting = true;
            XResizeWindow(dpy, window, awaited.Width, awaited.Height);
            XFlush(dpy);
        }
        while (XPending(dpy) > 0) {
            XEvent event;
            XNextEvent(dpy, &event);
            if (awaiting && event.type == ConfigureNotify && event.xconfigure.window == window
                && static_cast<unsigned>(event.xconfigure.width) == awaited.Width
                && static_cast<unsigned>(event.xconfigure.height) == awaited.Height) {
                awaiting = false;
                std::printf("resized\n");
                std::fflush(stdout);
            }
        }
        int number = 0;
        while (signals.Take(number)) {
            if (number == SIGUSR1)
                ++asked;
            else
                return 0;
        }
        poll(watched, 2, 50);
    }
}
