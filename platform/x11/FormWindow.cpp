/*
 * Keeps an X window and a form's model in step, in both directions. Changes in the model reach
 * Apply, which works out the wanted placement, compares it with m_applied and sends the server the
 * differences. X events come in through HandleEvent, which writes place and size back into the
 * form and passes on keys, mouse and closing; m_syncing marks those write-backs so that they do
 * not return as new requests. Drawing takes a separate path: PresentDamage collects what changed
 * on the surface and hands it to the presenter. TearDown has to run while the window's handle is
 * still held.
 */
#include "platform/core/FlagScope.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormWindowStyle.h"

#include "platform/x11/Display.h"
#include "platform/x11/ErrorTrap.h"
#include "platform/x11/FormWindow.h"
#include "platform/x11/KeyMap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <unistd.h>
#include <utility>

namespace Tarvex {

namespace {

// Kept apart from WindowEvents so that SelectInput can drop keys, mouse and focus while the window
// still hears of its own mapping, size and exposure.
constexpr long InputEvents = KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | FocusChangeMask;
constexpr long WindowEvents = ExposureMask | StructureNotifyMask | VisibilityChangeMask;

Window XWindow(TWindowHandle window) { return static_cast<Window>(window); }

// False lets the server create the atom, so a name no client has used yet still gives one.
Atom AtomOf(Display* display, const char* name) { return XInternAtom(display, name, False); }

} // namespace

TX11FormWindow::TX11FormWindow(
    TForm& form, TX11Display& display, TX11Display& drawing, TX11Win32Api& api, bool followParentSize)
    : m_form(form)
    , m_display(display)
    , m_api(api)
    , m_followParentSize(followParentSize)
    , m_windowManager(display.WindowManagerRuns())
{
    Display* x = m_display.Get();
    const TPlacement want = Desired();
    XSetWindowAttributes attributes {};
    attributes.background_pixel = BlackPixel(x, DefaultScreen(x));
    attributes.event_mask = WindowEvents | InputEvents;
    // On a resize the server keeps the old pixels at the top left instead of throwing the picture
    // away.
    attributes.bit_gravity = NorthWestGravity;
    // X refuses a window of zero width or height, so an empty form still gets one pixel each way.
    // The events are chosen at creation, so none is missed between creating and selecting.
    m_window = TX11Window(TX11Resource { x,
        XCreateWindow(x, DefaultRootWindow(x), want.Bounds.Left, want.Bounds.Top,
            static_cast<unsigned>(std::max(1, want.Bounds.Width())),
            static_cast<unsigned>(std::max(1, want.Bounds.Height())), 0, CopyFromParent, InputOutput, CopyFromParent,
            CWBackPixel | CWEventMask | CWBitGravity, &attributes) });

    XClassHint classHint {};
    char name[] = "tarvex";
    char className[] = "Tarvex";
    classHint.res_name = name;
    classHint.res_class = className;
    XSetClassHint(x, XWindow(Handle()), &classHint);
    // With this protocol announced, a window manager's close button sends a ClientMessage, which
    // HandleEvent turns into WM_CLOSE, instead of cutting the connection.
    Atom deleteWindow = AtomOf(x, "WM_DELETE_WINDOW");
    XSetWMProtocols(x, XWindow(Handle()), &deleteWindow, 1);
    // Xlib reads properties of format 32 as an array of long, even where long has 64 bits, so the
    // pid must be widened before its address is passed.
    const long pid = getpid();
    XChangeProperty(x, XWindow(Handle()), AtomOf(x, "_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(&pid), 1);

    // X has no call for an invisible cursor. One cleared bit serves as both shape and mask, so the
    // cursor paints nothing; the server keeps what it needs of the pixmap, which can be freed
    // straight after.
    char blank = 0;
    const Pixmap empty = XCreateBitmapFromData(x, XWindow(Handle()), &blank, 1, 1);
    XColor black {};
    m_blankCursor = TX11Cursor(TX11Resource { x, XCreatePixmapCursor(x, empty, empty, &black, &black, 0, 0) });
    XFreePixmap(x, empty);

    // The record has to be in place before Apply runs, because SetCaption looks it up by handle to
    // store the caption there.
    const TWindowStyles styles = WindowStylesOf(form);
    TX11WindowRecord record;
    record.ClassName = ClassName;
    record.Caption = want.Caption;
    record.Style = styles.Style;
    record.ExStyle = styles.ExStyle;
    record.Procedure = &FormWindowProcedure;
    record.Properties[FormWindowProperty] = &form;
    record.Window = this;
    m_api.AddWindow(Handle(), std::move(record));
    // The drawing connection may only name the window once the server has it.
    XSync(x, False);
    m_presenter = std::make_unique<TX11SurfacePresenter>(drawing.Get(), Handle(), drawing.SharedMemory());
    m_changes = std::make_unique<TSurfaceMoves>(m_form.Canvas().Surface());
    m_form.Canvas().Surface().TurnColumns(true);
    // m_applied is still empty, so this first call sends the place and whatever else differs from
    // a plain window.
    Apply();
    if (!m_api.CursorShown())
        FacadeCursor(false);
    // Attached last, so that a property change arriving through the peer finds the window,
    // presenter and record ready.
    form.SetPeer(this);
}

TX11FormWindow::~TX11FormWindow()
{
    // The form may have been given another peer meanwhile, and that one must stay.
    if (m_form.Peer() == this)
        m_form.SetPeer(nullptr);
    // Comes before the window is destroyed: the presenter names the window, and the record is
    // removed by its handle.
    TearDown();
    m_window.reset();
    Display* x = m_display.Get();
    if (m_parent != 0 && m_parent != m_display.Root()) {
        // The parent belongs to another program and may vanish at any moment; the error for a
        // window that no longer exists must not end this one.
        TX11ErrorTrap trap(x);
        XSelectInput(x, XWindow(m_parent), NoEventMask);
    }
    m_blankCursor.reset();
    XFlush(x);
}

bool TX11FormWindow::Concerns(TWindowHandle window) const
{
    // Zero is turned away first because m_parent is 0 for a top-level window and would match it.
    // The root counts only while its children are watched.
    return window != 0 && (window == Handle() || window == m_parent || (m_watchingStack && window == m_display.Root()));
}

// Works out from the form alone where the window should be, and changes nothing. Apply compares
// the result with what was last sent.
TX11FormWindow::TPlacement TX11FormWindow::Desired() const
{
    TPlacement placement;
    placement.Caption = m_form.Caption();
    const TRect bounds = m_form.BoundsRect();
    placement.Bounds = bounds;
    // As a child the window fills its parent from the corner, whatever the form's own place is.
    // The form's size is the starting value handed to Size.
    if (m_parent != 0 && m_followParentSize) {
        int width = bounds.Width();
        int height = bounds.Height();
        m_display.Size(m_parent, width, height);
        placement.Bounds = TRect { 0, 0, width, height };
    } else if (m_parent == 0 && m_form.Position() == TPosition::poScreenCenter && !m_shown) {
        // Centring holds until the first show. On a 1920 by 1080 screen an 800 by 600 form gets
        // left 560 and top 240, so its rectangle ends at 1360, 840.
        const int left = (m_display.Width() - bounds.Width()) / 2;
        const int top = (m_display.Height() - bounds.Height()) / 2;
        placement.Bounds = TRect { left, top, left + bounds.Width(), top + bounds.Height() };
    }
    placement.FullScreen = m_parent == 0 && m_form.BorderStyle() == TFormBorderStyle::bsNone
        && m_form.WindowState() == TWindowState::wsMaximized;
    placement.OnTop = m_form.FormStyle() == TFormStyle::fsStayOnTop;
    return placement;
}

void TX11FormWindow::PropertiesChanged(TControl&)
{
    // While an event's bounds are being written into the form, the window already has them;
    // applying them again would send the server its own news back.
    if (!m_syncing)
        Apply();
}

void TX11FormWindow::Apply()
{
    // After Gone there is no window left, though the form can still change.
    if (!m_window)
        return;
    Display* x = m_display.Get();
    const TPlacement want = Desired();
    const TPlacement had = m_applied.value_or(TPlacement { .Bounds = TRect { -1, -1, -1, -1 }, .Caption = {} });
    if (m_applied && want == had)
        return;
    // Stored before anything is sent, so FullScreen() already gives the new answer during the
    // steps below.
    m_applied = want;
    if (want.Caption != had.Caption)
        SetCaption(want.Caption);
    if (want.FullScreen != had.FullScreen || want.OnTop != had.OnTop)
        SetStacking(want.FullScreen, want.OnTop);
    if (want.Bounds != had.Bounds) {
        XMoveResizeWindow(x, XWindow(Handle()), want.Bounds.Left, want.Bounds.Top,
            static_cast<unsigned>(std::max(1, want.Bounds.Width())),
            static_cast<unsigned>(std::max(1, want.Bounds.Height())));
        // Centred, the form is where its window went: once shown, its own
        // place is what the window keeps, and the server may tell of no move.
        if (m_parent == 0 && want.Bounds != m_form.BoundsRect()) {
            const TFlagScope following(m_syncing);
            m_form.SetBounds(want.Bounds.Left, want.Bounds.Top, want.Bounds.Width(), want.Bounds.Height());
        }
    }
    XFlush(x);
}

void TX11FormWindow::SetCaption(const std::string& caption)
{
    Display* x = m_display.Get();
    // XStoreName sets the old WM_NAME property, whose encoding is not UTF-8. Managers that know
    // _NET_WM_NAME prefer that one, and its length is given in bytes without the closing zero.
    XStoreName(x, XWindow(Handle()), caption.c_str());
    XChangeProperty(x, XWindow(Handle()), AtomOf(x, "_NET_WM_NAME"), AtomOf(x, "UTF8_STRING"), 8, PropModeReplace,
        reinterpret_cast<const unsigned char*>(caption.data()), static_cast<int>(caption.size()));
    if (TX11WindowRecord* record = m_api.Find(Handle()))
        record->Caption = caption;
}

// A full-screen window bypasses any window manager: a manager would fit it
// to one monitor, keep its panels above it and give the keyboard away. The
// attribute counts when the window is mapped, so a mapped one is mapped
// anew. "Above" goes in the window's property before it is mapped, or to
// the manager as a request once it is.
void TX11FormWindow::SetStacking(bool fullScreen, bool onTop)
{
    Display* x = m_display.Get();
    if (m_parent == 0 && fullScreen != m_overrideRedirect) {
        m_overrideRedirect = fullScreen;
        // m_mapRequested is asked here, not m_mapped: a window whose MapNotify is still on its way
        // must be mapped anew too.
        if (m_mapRequested)
            XUnmapWindow(x, XWindow(Handle()));
        XSetWindowAttributes attributes {};
        attributes.override_redirect = fullScreen ? True : False;
        XChangeWindowAttributes(x, XWindow(Handle()), CWOverrideRedirect, &attributes);
        if (m_mapRequested)
            XMapRaised(x, XWindow(Handle()));
    }
    WatchStack(fullScreen && m_parent == 0);
    if (!m_windowManager)
        return;
    const Atom state = AtomOf(x, "_NET_WM_STATE");
    const Atom above = AtomOf(x, "_NET_WM_STATE_ABOVE");
    if (!m_mapped) {
        // A count of 0 leaves the property empty, which takes "above" away again.
        XChangeProperty(x, XWindow(Handle()), state, XA_ATOM, 32, PropModeReplace,
            reinterpret_cast<const unsigned char*>(&above), onTop ? 1 : 0);
        return;
    }
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = XWindow(Handle());
    event.xclient.message_type = state;
    event.xclient.format = 32;
    // In the manager's protocol 1 adds the state and 0 removes it. The third value stays 0, as no
    // second state changes with it, and the fourth says that an ordinary application asks.
    event.xclient.data.l[0] = onTop ? 1 : 0;
    event.xclient.data.l[1] = static_cast<long>(above);
    event.xclient.data.l[3] = 1;
    // Sent to the root with both substructure masks, which is how a request reaches the window
    // manager and not this window.
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// While full screen, every window mapped or restacked among the root's
// children is seen, so that the saver rises over it at once, and every new
// size of the root itself (a monitor added or removed), so that the saver
// covers the new screen.
void TX11FormWindow::WatchStack(bool watch)
{
    if (watch == m_watchingStack)
        return;
    m_watchingStack = watch;
    // XSelectInput replaces this connection's whole mask on the root, so NoEventMask drops every
    // root event it had chosen there.
    XSelectInput(
        m_display.Get(), XWindow(m_display.Root()), watch ? SubstructureNotifyMask | StructureNotifyMask : NoEventMask);
}

void TX11FormWindow::RootResized(const _XEvent& event)
{
    const XConfigureEvent& configure = event.xconfigure;
    // The display learns its size first, so that what the form works out in DisplayChanged rests
    // on the new one.
    m_display.RootResized(configure.width, configure.height);
    m_form.DisplayChanged();
}

void TX11FormWindow::StackChanged(const _XEvent& event)
{
    // The window's own events are left out: raising it gives a ConfigureNotify of its own, and
    // answering that with another raise would never end.
    const bool other = (event.type == MapNotify && event.xmap.window != XWindow(Handle()))
        || (event.type == ConfigureNotify && event.xconfigure.window != XWindow(Handle()));
    if (other && m_mapped && FullScreen()) {
        XRaiseWindow(m_display.Get(), XWindow(Handle()));
        XFlush(m_display.Get());
    }
}

void TX11FormWindow::Grab(bool grab)
{
    if (!grab) {
        m_grab.reset();
        return;
    }
    // A request, not an order: a window that is hidden, disabled, a child or not full screen takes
    // nothing. A grab already there is kept, with its retry times, when this is called again.
    if (!m_grab && m_mapped && m_enabled && m_parent == 0 && FullScreen())
        m_grab.emplace(m_display.Get(), XWindow(Handle()), TX11InputGrab::TClock::now());
}

void TX11FormWindow::RetryGrab()
{
    if (m_grab)
        m_grab->Retry(TX11InputGrab::TClock::now());
}

int TX11FormWindow::MillisecondsToRetryGrab() const
{
    return m_grab ? m_grab->MillisecondsToRetry(TX11InputGrab::TClock::now()) : -1;
}

void TX11FormWindow::Show(bool visible)
{
    // The record's style bit follows the form here, while FacadeShow deals with the X window
    // alone.
    if (TX11WindowRecord* record = m_api.Find(Handle()))
        record->Style = visible ? record->Style | Win32::WS_VISIBLE : record->Style & ~Win32::WS_VISIBLE;
    FacadeShow(visible);
}

void TX11FormWindow::FacadeShow(bool visible)
{
    if (!m_window)
        return;
    Display* x = m_display.Get();
    if (visible) {
        // Runs before mapping, since the server looks at override-redirect, and a manager at the
        // "above" property, when the window is mapped.
        Apply();
        // Under everything else when it lies on the root itself: there it
        // is the desktop's picture, not a window over the others.
        if (m_parent == m_display.Root() && m_parent != 0) {
            XMapWindow(x, XWindow(Handle()));
            XLowerWindow(x, XWindow(Handle()));
        } else
            XMapRaised(x, XWindow(Handle()));
        // Stays set after hiding. It ends the centring in Desired and lets Gone close the form.
        m_shown = true;
    } else {
        // The keyboard and pointer go back before the window disappears, not when UnmapNotify
        // arrives later.
        Grab(false);
        XUnmapWindow(x, XWindow(Handle()));
    }
    m_mapRequested = visible;
    XFlush(x);
}

void TX11FormWindow::FacadeEnable(bool enabled)
{
    // Set first, because both calls below read it. Enabling takes the grab only if Grab's other
    // conditions hold.
    m_enabled = enabled;
    SelectInput();
    Grab(enabled);
}

// Nothing of a window manager decides here: only a window that bypasses it
// may take the keyboard on its own.
void TX11FormWindow::FacadeActivate()
{
    // The server refuses the focus to a window that is not viewable, so one not yet mapped is left
    // alone; MapNotify gives it the focus later where that is due.
    if (!m_window || !m_mapped || m_parent != 0)
        return;
    Display* x = m_display.Get();
    XRaiseWindow(x, XWindow(Handle()));
    if (!m_windowManager || m_overrideRedirect)
        XSetInputFocus(x, XWindow(Handle()), RevertToParent, CurrentTime);
    XFlush(x);
}

bool TX11FormWindow::FacadeReparent(Win32::HWND parent)
{
    if (!m_window)
        return false;
    Display* x = m_display.Get();
    const TWindowHandle root = m_display.Root();
    // The new parent is another program's window and can be gone before any of these requests is
    // carried out. The trap gathers such errors, and m_parent is not changed if one came.
    TX11ErrorTrap trap(x);
    if (m_parent != 0 && m_parent != root)
        XSelectInput(x, XWindow(m_parent), NoEventMask);
    const TWindowHandle target = parent != 0 ? parent : root;
    // On the root it is still a child of another program's making, and no
    // window manager is to frame it.
    XSetWindowAttributes attributes {};
    attributes.override_redirect = parent != 0 ? True : False;
    XChangeWindowAttributes(x, XWindow(Handle()), CWOverrideRedirect, &attributes);
    m_overrideRedirect = parent != 0;
    WatchStack(false);
    if (parent != 0)
        XSelectInput(x, XWindow(target), StructureNotifyMask);
    XReparentWindow(x, XWindow(Handle()), XWindow(target), 0, 0);
    if (trap.Failed())
        return false;
    m_parent = parent;
    // Places now count from another parent's corner, so what was applied before means nothing.
    // Forgetting it makes Apply send the bounds again even if the numbers are equal.
    m_applied.reset();
    Grab(false);
    SelectInput();
    Apply();
    return true;
}

void TX11FormWindow::FacadeCursor(bool shown)
{
    if (!m_window)
        return;
    Display* x = m_display.Get();
    if (shown)
        XUndefineCursor(x, XWindow(Handle()));
    else
        XDefineCursor(x, XWindow(Handle()), m_blankCursor.get().Id);
    XFlush(x);
}

// A disabled window, or one inside another program's window, takes no
// input: that program (the preview's owner, xscreensaver) has it.
void TX11FormWindow::SelectInput()
{
    if (!m_window)
        return;
    const bool input = m_enabled && m_parent == 0;
    // The mask is replaced as a whole, so WindowEvents must be named again each time or the window
    // would no longer hear of being mapped or destroyed.
    XSelectInput(m_display.Get(), XWindow(Handle()), WindowEvents | (input ? InputEvents : 0));
}

// Sorts by the window the event was reported on: first the watched root, then the parent, then
// this window. The first two return early, so that a parent's size or end is not taken for the
// window's own.
void TX11FormWindow::HandleEvent(const _XEvent& event)
{
    const XAnyEvent& any = event.xany;
    const Window root = XWindow(m_display.Root());
    if (m_watchingStack && any.window == root) {
        // The root reports itself and its children alike. A ConfigureNotify that names the root is
        // a new screen size; one that names a child is a change in the stack.
        if (event.type == ConfigureNotify && event.xconfigure.window == root)
            RootResized(event);
        else
            StackChanged(event);
        return;
    }
    if (any.window == XWindow(m_parent) && m_parent != 0 && m_parent != Handle()) {
        if (event.type == DestroyNotify && event.xdestroywindow.window == XWindow(m_parent))
            Gone();
        else if (event.type == ConfigureNotify && event.xconfigure.window == XWindow(m_parent)) {
            if (event.xconfigure.window == root)
                m_display.RootResized(event.xconfigure.width, event.xconfigure.height);
            if (m_followParentSize)
                Apply();
        }
        return;
    }
    switch (event.type) {
    case Expose:
        // The server has lost pixels, so the next PresentDamage puts the whole surface.
        m_wholePicture = true;
        break;
    case VisibilityNotify:
        // Moves copy what is on the screen, so they are usable only while nothing covers the
        // window.
        m_unobscured = event.xvisibility.state == VisibilityUnobscured;
        m_wholePicture = true;
        break;
    case ConfigureNotify: {
        const XConfigureEvent& configure = event.xconfigure;
        if (configure.window != XWindow(Handle()))
            break;
        // Keeps SetBounds below from coming back through PropertiesChanged to Apply.
        const TFlagScope following(m_syncing);
        int left = m_form.Left();
        int top = m_form.Top();
        // A real event of a framed window gives the place in the frame;
        // only a synthetic one or an unframed window gives the screen's.
        if (configure.send_event || !m_windowManager || m_parent != 0) {
            left = configure.x;
            top = configure.y;
        }
        if (TRect { left, top, left + configure.width, top + configure.height } != m_form.BoundsRect())
            m_form.SetBounds(left, top, configure.width, configure.height);
        // The place a manager chose becomes the applied one. Otherwise the next change, even of
        // the caption alone, would find the bounds different and push the window back.
        if (m_applied)
            m_applied->Bounds = m_form.BoundsRect();
        break;
    }
    case MapNotify:
        m_mapped = true;
        // Without a manager in charge of this window nobody else would give it the focus. The grab
        // comes after m_mapped is set, since Grab checks it.
        if (m_parent == 0 && m_enabled && (!m_windowManager || m_overrideRedirect))
            XSetInputFocus(m_display.Get(), XWindow(Handle()), RevertToParent, CurrentTime);
        Grab(true);
        break;
    case UnmapNotify:
        m_mapped = false;
        Grab(false);
        break;
    case DestroyNotify:
        if (event.xdestroywindow.window == XWindow(Handle()))
            Gone();
        break;
    case KeyPress:
        Key(event);
        break;
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
        Mouse(event);
        break;
    case FocusOut:
        // Taking the keyboard grab causes a FocusOut too, with another mode, and must not
        // deactivate the form. NotifyInferior means that the focus went to a child of this window.
        if (event.xfocus.mode == NotifyNormal && event.xfocus.detail != NotifyInferior)
            m_api.SendMessage(Handle(), Win32::WM_ACTIVATE, Win32::WA_INACTIVE, 0);
        break;
    case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == AtomOf(m_display.Get(), "WM_DELETE_WINDOW"))
            m_api.SendMessage(Handle(), Win32::WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

void TX11FormWindow::Key(const _XEvent& event)
{
    if (!m_enabled)
        return;
    // A copy, because XLookupString wants a pointer it may write through.
    XKeyEvent key = event.xkey;
    char text[8] = {};
    KeySym symbol = NoSymbol;
    const int length = XLookupString(&key, text, sizeof text, &symbol, nullptr);
    const bool wasVisible = m_form.Visible();
    if (const std::uint16_t code = VirtualKeyOf(symbol); code != 0)
        m_form.InputKeyDown(code, ShiftStateOf(key.state));
    // A key that hid the form in InputKeyDown gives no character afterwards. The "a" key gives
    // code vkA and then the character; an arrow key gives length 0 and so the key code alone.
    if (length == 1 && (!wasVisible || m_form.Visible()))
        m_form.InputKeyPress(text[0]);
}

void TX11FormWindow::Mouse(const _XEvent& event)
{
    if (!m_enabled)
        return;
    // X counts left, middle, right as 1, 2, 3. Other numbers would come out as left, which is why
    // the callers let through nothing above 3.
    const auto button = [](unsigned int number) {
        return number == 3 ? TMouseButton::mbRight : number == 2 ? TMouseButton::mbMiddle : TMouseButton::mbLeft;
    };
    switch (event.type) {
    case MotionNotify:
        m_form.InputMouseMove(ShiftStateOf(event.xmotion.state), event.xmotion.x, event.xmotion.y);
        break;
    case ButtonPress:
        // Wheel turns are buttons 4 to 7 on X and no press of a button.
        if (event.xbutton.button <= 3)
            m_form.InputMouseDown(
                button(event.xbutton.button), ShiftStateOf(event.xbutton.state), event.xbutton.x, event.xbutton.y);
        break;
    case ButtonRelease:
        if (event.xbutton.button <= 3)
            m_form.InputMouseUp(
                button(event.xbutton.button), ShiftStateOf(event.xbutton.state), event.xbutton.x, event.xbutton.y);
        break;
    default:
        break;
    }
}

// Destroyed by the system with the window it was put in: a form that was
// seen then closes, as a preview ends when its window goes.
void TX11FormWindow::Gone()
{
    // The end of the window can be told twice, by its own DestroyNotify and by the parent's; the
    // second finds no window and does not close the form again.
    if (!m_window)
        return;
    // Needs the handle to remove the record, so it comes before the release.
    TearDown();
    // The server has destroyed it: let go, not destroyed again.
    [[maybe_unused]] const TX11Resource destroyed = m_window.release();
    // Keeps the destructor from touching a parent that may no longer exist.
    m_parent = 0;
    m_mapped = false;
    if (m_shown)
        m_form.Close();
}

// What the window's life set up, undone before the window goes, whether this
// program destroys it or the server did.
void TX11FormWindow::TearDown()
{
    // May run twice, from Gone and then from the destructor. The resets do nothing the second
    // time, and the record is removed only while a window is held.
    m_changes.reset();
    m_form.Canvas().Surface().TurnColumns(false);
    m_presenter.reset();
    m_grab.reset();
    WatchStack(false);
    if (m_window)
        m_api.RemoveWindow(Handle());
}

void TX11FormWindow::SettleFrame()
{
    if (m_presenter != nullptr)
        m_presenter->Settle();
}

void TX11FormWindow::PresentDamage(TX11SurfacePresenter::TReadWait wait)
{
    TSurface& surface = m_form.Canvas().Surface();
    if (m_changes == nullptr)
        return;
    // Taken even when the window cannot be seen, so that changes do not pile up while it is
    // hidden. Nothing is lost by that: the Expose after mapping asks for the whole surface.
    m_changes->Take(m_moves, m_damage);
    if (!m_window || !m_mapped || m_presenter == nullptr)
        return;
    if (m_wholePicture) {
        // The whole surface already holds the result of any move, so moves and smaller areas would
        // be wasted work.
        m_moves.clear();
        m_damage.assign(1, surface.Bounds());
        m_wholePicture = false;
    } else if (!m_unobscured) {
        // What a move would read may be covered: its result is put instead.
        for (const TSurfaceMoves::TMove& move : m_moves)
            m_damage.push_back(TRect {
                move.Dest.X, move.Dest.Y, move.Dest.X + move.Source.Width(), move.Dest.Y + move.Source.Height() });
        m_moves.clear();
    }
    m_presenter->Present(surface, m_moves, m_damage, wait);
}

} // namespace Tarvex
