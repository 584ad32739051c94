/*
 * Owns one Xlib connection and answers questions about windows through it: whether one exists, is
 * visible, how large it is, and whether a window manager runs. The constructor installs the quiet
 * error handler first, since the window queries rely on a TX11ErrorTrap counting errors instead of
 * Xlib ending the program. The root size is kept in two atomics that RootResized refreshes.
 */
#include "platform/x11/Display.h"

#include "platform/x11/ErrorTrap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <stdexcept>

namespace Tarvex {

TX11Display::TX11Display()
    : m_display(XOpenDisplay(nullptr))
{
    if (m_display == nullptr)
        throw std::runtime_error("tarvex: cannot open the X display; is DISPLAY set?");
    TX11ErrorTrap::InstallQuietHandler();
    m_sharedMemory = XShmQueryExtension(m_display) == True;
    RootResized(DisplayWidth(m_display, DefaultScreen(m_display)), DisplayHeight(m_display, DefaultScreen(m_display)));
}

void TX11Display::RootResized(int width, int height)
{
    // Two separate stores: another thread can briefly pair the new width with the old height.
    m_width.store(width, std::memory_order_relaxed);
    m_height.store(height, std::memory_order_relaxed);
}

TX11Display::~TX11Display() { XCloseDisplay(m_display); }

int TX11Display::Fd() const { return ConnectionNumber(m_display); }
TWindowHandle TX11Display::Root() const { return DefaultRootWindow(m_display); }

// A running manager names its check window on the root, and the check window
// names itself.
bool TX11Display::WindowManagerRuns() const
{
    const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
    const auto checkWindow = [&](Window window, Window& found) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        TX11ErrorTrap trap(m_display);
        const bool read =
            XGetWindowProperty(m_display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data)
                == Success
            && !trap.Failed() && type == XA_WINDOW && format == 32 && count == 1;
        // Xlib returns format 32 items as longs, so the single item is read as a whole Window, not
        // as four bytes.
        if (read)
            found = *reinterpret_cast<Window*>(data);
        if (data != nullptr)
            XFree(data);
        return read;
    };
    Window named = 0;
    Window self = 0;
    // The order matters: the second read needs the id the first found. An id left behind by a
    // manager that has ended fails there.
    return checkWindow(DefaultRootWindow(m_display), named) && checkWindow(named, self) && self == named;
}

bool TX11Display::Exists(Win32::HWND window)
{
    int width = 0;
    int height = 0;
    return Size(window, width, height);
}

bool TX11Display::Viewable(Win32::HWND window)
{
    XWindowAttributes attributes {};
    TX11ErrorTrap trap(m_display);
    const Status status = XGetWindowAttributes(m_display, static_cast<Window>(window), &attributes);
    // IsViewable needs every ancestor mapped too: a mapped window in an unmapped parent gives
    // false.
    return status != 0 && !trap.Failed() && attributes.map_state == IsViewable;
}

bool TX11Display::Size(TWindowHandle window, int& width, int& height)
{
    // X window ids have 29 bits; anything wider is no window.
    if (window == 0 || window > 0x1FFFFFFFu)
        return false;
    XWindowAttributes attributes {};
    TX11ErrorTrap trap(m_display);
    const Status status = XGetWindowAttributes(m_display, static_cast<Window>(window), &attributes);
    if (status == 0 || trap.Failed())
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

} // namespace Tarvex
