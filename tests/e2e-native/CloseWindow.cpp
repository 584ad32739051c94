// Asks a top-level window to close as a window manager's close button does:
// a WM_DELETE_WINDOW client message, which the program may act on in its
// own time. Destroying the window from outside would be another ending.
//
//   e2e_close_window ID        the id decimal or 0x hex
//
// Exits 0 once the message is with the server, 1 when there is no display
// or no such window.

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct TCloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// A window that went since its id was found is no failure of the caller's.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

} // namespace

int main(int argc, char** argv)
{
    char* end = nullptr;
    const unsigned long id = argc == 2 ? std::strtoul(argv[1], &end, 0) : 0;
    if (id == 0 || *end != '\0') {
        std::fprintf(stderr, "usage: e2e_close_window ID\n");
        return 2;
    }
    const std::unique_ptr<Display, TCloseDisplay> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "e2e_close_window: cannot open the display\n");
        return 1;
    }
    Display* dpy = display.get();
    XSetErrorHandler(IgnoreErrors);
    XWindowAttributes attributes {};
    if (XGetWindowAttributes(dpy, id, &attributes) == 0) {
        std::fprintf(stderr, "e2e_close_window: no window %lu\n", id);
        return 1;
    }
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, id, False, NoEventMask, &event);
    XSync(dpy, False);
    return 0;
}
