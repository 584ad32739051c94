// Tells whether another client holds the keyboard and the pointer: tries to
// take each for a moment and prints "keyboard=held|free pointer=held|free".
// With --hold it keeps what it took for that many seconds, as a menu left
// open would, and prints "holding" once it has both.
//
//   e2e_grab_probe [--hold SECONDS]        (DISPLAY names the display)

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

struct TCloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

const char* Answer(int status) { return status == AlreadyGrabbed || status == GrabFrozen ? "held" : "free"; }

} // namespace

int main(int argc, char** argv)
{
    const bool hold = argc == 3 && std::strcmp(argv[1], "--hold") == 0;
    if (argc != 1 && !hold) {
        std::fprintf(stderr, "usage: e2e_grab_probe [--hold SECONDS]\n");
        return 2;
    }
    const std::unique_ptr<Display, TCloseDisplay> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "e2e_grab_probe: cannot open the display\n");
        return 1;
    }
    Display* x = display.get();
    const Window root = DefaultRootWindow(x);
    const int keyboard = XGrabKeyboard(x, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    const int pointer = XGrabPointer(x, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (hold) {
        if (keyboard != GrabSuccess || pointer != GrabSuccess) {
            std::fprintf(stderr, "e2e_grab_probe: could not take the keyboard and the pointer\n");
            return 1;
        }
        std::printf("holding\n");
        std::fflush(stdout);
        sleep(static_cast<unsigned>(std::atoi(argv[2])));
    }
    XUngrabKeyboard(x, CurrentTime);
    XUngrabPointer(x, CurrentTime);
    XSync(x, False);
    std::printf("keyboard=%s pointer=%s\n", Answer(keyboard), Answer(pointer));
    return 0;
}
