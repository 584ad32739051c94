// Tells whether another client holds the keyboard and the pointer: tries to
// take each for a moment and prints "keyboard=held|free pointer=held|free".
//
//   e2e_grab_probe        (DISPLAY names the display)

#include <X11/Xlib.h>

#include <cstdio>
#include <memory>

namespace {

struct TCloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

const char* Answer(int status) { return status == AlreadyGrabbed || status == GrabFrozen ? "held" : "free"; }

} // namespace

int main()
{
    const std::unique_ptr<Display, TCloseDisplay> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "e2e_grab_probe: cannot open the display\n");
        return 1;
    }
    Display* x = display.get();
    const Window root = DefaultRootWindow(x);
    const int keyboard = XGrabKeyboard(x, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    const int pointer = XGrabPointer(x, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    XUngrabKeyboard(x, CurrentTime);
    XUngrabPointer(x, CurrentTime);
    XSync(x, False);
    std::printf("keyboard=%s pointer=%s\n", Answer(keyboard), Answer(pointer));
    return 0;
}
