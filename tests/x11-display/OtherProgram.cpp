/*
 * Acts on an X display and questions it through a connection of its own, so that tests see the
 * server's state and not what the program under test believes. Requests that change something are
 * followed by XSync, and the queries wait for their reply, so the server is done when a call
 * returns. Facts, Name and Property set an error trap first, because the window asked about may be
 * gone and Xlib's default handler ends the process on such an error. The input calls each fill in
 * an event and pass it to one helper that addresses and sends it.
 */
#include "x11-display/OtherProgram.h"

#include "platform/x11/ErrorTrap.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <stdexcept>

namespace Tarvex::Testing {

namespace {

// The caller sets the event's type and its own fields first. With propagation off, a non-empty
// mask reaches only clients that selected one of its events on this very window, and does not
// climb to its parents. The sync keeps events already queued on this connection.
void Send(Display* display, Window window, long mask, XEvent& event)
{
    event.xany.display = display;
    event.xany.window = window;
    XSendEvent(display, window, False, mask, &event);
    XSync(display, False);
}

} // namespace

TOtherProgram::TOtherProgram()
    : m_connection(XOpenDisplay(nullptr))
{
    // XOpenDisplay(nullptr) takes the name from $DISPLAY and returns null when it cannot connect.
    if (!m_connection)
        throw std::runtime_error("the other program cannot open the display");
}

void TOtherProgram::Close(_XDisplay* display) { XCloseDisplay(display); }

TXid TOtherProgram::Root() const { return DefaultRootWindow(Get()); }

void TOtherProgram::Sync() const { XSync(Get(), False); }

// The bounds need a width and a height above zero: X refuses a window with a zero side, and a
// negative one turns into a huge number in the cast.
TX11Window TOtherProgram::MakeWindow(const TRect& bounds) const
{
    // CWBackPixel in the call below makes the background the one attribute the server reads; the
    // zeroes in the others have no effect.
    XSetWindowAttributes attributes {};
    attributes.background_pixel = WhitePixel(Get(), DefaultScreen(Get()));
    TX11Window window(TX11Resource { Get(),
        XCreateWindow(Get(), Root(), bounds.Left, bounds.Top, static_cast<unsigned>(bounds.Width()),
            static_cast<unsigned>(bounds.Height()), 0, CopyFromParent, InputOutput, CopyFromParent, CWBackPixel,
            &attributes) });
    Sync();
    return window;
}

void TOtherProgram::Map(TXid window) const
{
    XMapWindow(Get(), window);
    Sync();
}

void TOtherProgram::Raise(TXid window) const
{
    XRaiseWindow(Get(), window);
    Sync();
}

void TOtherProgram::Resize(TXid window, int width, int height) const
{
    XResizeWindow(Get(), window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    Sync();
}

// Asking of a window that is gone is an error, which the trap takes.
std::optional<TWindowFacts> TOtherProgram::Facts(TXid window) const
{
    TX11ErrorTrap trap(Get());
    XWindowAttributes attributes {};
    if (XGetWindowAttributes(Get(), window, &attributes) == 0 || trap.Failed())
        return std::nullopt;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // Asked only for the parent. The window can vanish between the two requests, so this one is
    // checked like the first.
    if (XQueryTree(Get(), window, &root, &parent, &children, &count) == 0 || trap.Failed())
        return std::nullopt;
    // Xlib allocates the list of children and the caller has to free it; it is null when there are
    // none.
    if (children != nullptr)
        XFree(children);
    return TWindowFacts {
        .Bounds =
            TRect { attributes.x, attributes.y, attributes.x + attributes.width, attributes.y + attributes.height },
        .Parent = parent,
        .Viewable = attributes.map_state == IsViewable,
        .OverrideRedirect = attributes.override_redirect == True,
    };
}

std::string TOtherProgram::Name(TXid window) const
{
    TX11ErrorTrap trap(Get());
    char* name = nullptr;
    std::string result;
    // A window without a name and one that is gone both end as an empty string.
    if (XFetchName(Get(), window, &name) != 0 && name != nullptr)
        result = name;
    if (name != nullptr)
        XFree(name);
    return result;
}

std::string TOtherProgram::Property(TXid window, const char* name) const
{
    TX11ErrorTrap trap(Get());
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string result;
    // The length counts 32-bit units, so at most 4096 bytes are read and a longer value is cut.
    // Only 8-bit data is taken, where the item count is the byte count; assigning by count keeps
    // inner nulls, as in WM_CLASS. A missing property gives an empty string.
    if (XGetWindowProperty(Get(), window, XInternAtom(Get(), name, False), 0, 1024, False, AnyPropertyType, &type,
            &format, &count, &after, &data)
            == Success
        && data != nullptr && format == 8)
        result.assign(reinterpret_cast<const char*>(data), count);
    if (data != nullptr)
        XFree(data);
    return result;
}

std::vector<TXid> TOtherProgram::Stack() const
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<TXid> stack;
    if (XQueryTree(Get(), Root(), &root, &parent, &children, &count) != 0 && children != nullptr) {
        // Copied out before the list goes back to Xlib.
        stack.assign(children, children + count);
        XFree(children);
    }
    return stack;
}

// The result need not be a window: X also answers None (0) or PointerRoot (1).
TXid TOtherProgram::Focus() const
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(Get(), &focus, &revert);
    return focus;
}

bool TOtherProgram::CanGrabKeyboard() const
{
    // The server refuses this while another client holds the keyboard. A grab that succeeds is
    // undone at once, and the sync below makes sure of that before returning, so the probe cannot
    // block a grab the tested program makes next.
    const bool grabbed = XGrabKeyboard(Get(), Root(), False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    if (grabbed)
        XUngrabKeyboard(Get(), CurrentTime);
    Sync();
    return grabbed;
}

bool TOtherProgram::CanGrabPointer() const
{
    const bool grabbed =
        XGrabPointer(Get(), Root(), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime)
        == GrabSuccess;
    if (grabbed)
        XUngrabPointer(Get(), CurrentTime);
    Sync();
    return grabbed;
}

void TOtherProgram::NameCheckWindow(TXid window, TXid named) const
{
    const Atom check = XInternAtom(Get(), "_NET_SUPPORTING_WM_CHECK", False);
    // For format 32 Xlib reads an array of longs, whatever their size, which is why the address of
    // an unsigned long id fits.
    XChangeProperty(Get(), window, check, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&named), 1);
    Sync();
}

void TOtherProgram::ForgetCheckWindow() const
{
    XDeleteProperty(Get(), Root(), XInternAtom(Get(), "_NET_SUPPORTING_WM_CHECK", False));
    Sync();
}

void TOtherProgram::SendKey(TXid window, unsigned long keySym, unsigned state) const
{
    XEvent event {};
    event.xkey.type = KeyPress;
    event.xkey.root = Root();
    event.xkey.same_screen = True;
    event.xkey.state = state;
    // The keycode comes from the display's keyboard mapping, and the keysym adds no modifier: a
    // capital A needs XK_a together with ShiftMask in the state.
    event.xkey.keycode = XKeysymToKeycode(Get(), keySym);
    Send(Get(), window, KeyPressMask, event);
}

void TOtherProgram::SendButton(TXid window, TButtonEdge edge, unsigned button, int x, int y, unsigned state) const
{
    XEvent event {};
    const bool press = edge == TButtonEdge::Press;
    event.xbutton.type = press ? ButtonPress : ButtonRelease;
    event.xbutton.root = Root();
    event.xbutton.same_screen = True;
    event.xbutton.button = button;
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.state = state;
    // The mask has to match the event's type, as it decides which clients receive it.
    Send(Get(), window, press ? ButtonPressMask : ButtonReleaseMask, event);
}

void TOtherProgram::SendMotion(TXid window, int x, int y, unsigned state) const
{
    XEvent event {};
    event.xmotion.type = MotionNotify;
    event.xmotion.root = Root();
    event.xmotion.same_screen = True;
    event.xmotion.x = x;
    event.xmotion.y = y;
    event.xmotion.state = state;
    Send(Get(), window, PointerMotionMask, event);
}

void TOtherProgram::SendCloseRequest(TXid window) const
{
    XEvent event {};
    // The form window managers use: a WM_PROTOCOLS message of 32-bit items, the first naming the
    // protocol and the second a time.
    event.xclient.type = ClientMessage;
    event.xclient.message_type = XInternAtom(Get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(Get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // No mask: a client message goes to the window's maker.
    Send(Get(), window, NoEventMask, event);
}

} // namespace Tarvex::Testing
