// Watches what reaches an X display for a while and reports how often the
// picture changes and by how much: drawing requests arrive in bursts, one
// burst per frame a program presents, and a frame's burst ends when the
// display has been quiet for a few milliseconds.
//
//   tarvex-display-updates SECONDS [QUIET-MS]     (DISPLAY names the display)
//
// Prints one line: seconds watched, bursts, bursts per second, rectangles
// and megapixels per second.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using TClock = std::chrono::steady_clock;

struct TCloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: tarvex-display-updates SECONDS [QUIET-MS]\n");
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const double quietMs = argc == 3 ? std::atof(argv[2]) : 3.0;
    if (seconds <= 0 || quietMs <= 0) {
        std::fprintf(stderr, "tarvex-display-updates: SECONDS and QUIET-MS must be positive\n");
        return 2;
    }

    const std::unique_ptr<Display, TCloseDisplay> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "tarvex-display-updates: cannot open the display\n");
        return 1;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display.get(), &damageEvent, &damageError)) {
        std::fprintf(stderr, "tarvex-display-updates: the display has no DAMAGE extension\n");
        return 1;
    }
    // Every drawing request on the root window and below, one event per
    // rectangle it touched.
    const Damage damage = XDamageCreate(display.get(), DefaultRootWindow(display.get()), XDamageReportRawRectangles);
    XFlush(display.get());

    const auto quiet = std::chrono::duration<double, std::milli>(quietMs);
    const TClock::time_point start = TClock::now();
    const TClock::time_point end =
        start + std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(seconds));
    TClock::time_point lastEvent {};
    bool inBurst = false;
    long long bursts = 0;
    long long rectangles = 0;
    double pixels = 0;

    pollfd connection { ConnectionNumber(display.get()), POLLIN, 0 };
    for (;;) {
        const TClock::time_point now = TClock::now();
        if (now >= end)
            break;
        if (XPending(display.get()) == 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
            poll(&connection, 1, static_cast<int>(std::min<long long>(left, 100)) + 1);
            continue;
        }
        XEvent event;
        XNextEvent(display.get(), &event);
        if (event.type != damageEvent + XDamageNotify)
            continue;
        const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
        const TClock::time_point at = TClock::now();
        if (!inBurst || at - lastEvent > quiet) {
            ++bursts;
            inBurst = true;
        }
        lastEvent = at;
        ++rectangles;
        pixels += static_cast<double>(notify.area.width) * notify.area.height;
    }
    XDamageDestroy(display.get(), damage);

    const double watched = std::chrono::duration<double>(TClock::now() - start).count();
    std::printf("%.1f s: %lld bursts, %.1f per second; %.0f rectangles and %.2f megapixels per second\n", watched,
        bursts, static_cast<double>(bursts) / watched, static_cast<double>(rectangles) / watched,
        pixels / watched / 1e6);
    return 0;
}
