/*
 * Runs the message loop for the forms' X windows. DispatchEvents turns a pending signal into close
 * messages, hands X events to their windows, delivers posted messages and then presents what
 * changed. WaitForEvents sleeps in one poll over the X connection, the hand-off eventfd and the
 * termination descriptor, with the queue lent to workers meanwhile. ServeHandOffs must have set
 * the queue's hooks for a hand-off to end that sleep.
 */
#include "platform/x11/FormHost.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/ui/Form.h"
#include "platform/x11/Display.h"
#include "platform/x11/FormWindow.h"
#include "platform/x11/Termination.h"
#include "platform/x11/Win32Api.h"

#include <X11/Xlib.h>
#include <cstdint>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace Tarvex {

// m_drawing is not in the list: its default constructor opens the second X connection, and throws
// if it cannot.
TX11FormHost::TX11FormHost(TX11Display& display, TX11Win32Api& api, TTermination& termination, bool followParentSize)
    : TX11ApplicationHost(api)
    , m_display(display)
    , m_api(api)
    , m_termination(termination)
    , m_followParentSize(followParentSize)
    , m_handOffWake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (!m_handOffWake)
        throw std::runtime_error("The system could not make an event for the message loop.");
}

TX11FormHost::~TX11FormHost()
{
    // The hooks hold this host and its eventfd, so they come off before the windows go. The
    // pointer is null if ServeHandOffs never ran.
    if (m_handOffs != nullptr) {
        m_handOffs->SetWakeHook(nullptr);
        m_handOffs->SetLentCallHooks(nullptr, nullptr);
    }
    m_forms.Clear();
}

TWindowHandle TX11FormHost::CreateFormWindow(TForm& form)
{
    return m_forms
        .Create(form,
            [&] { return std::make_unique<TX11FormWindow>(form, m_display, m_drawing, m_api, m_followParentSize); })
        .Handle();
}

void TX11FormHost::DestroyFormWindow(TForm& form) { m_forms.Destroy(form); }

TSize TX11FormHost::FrameExtent(TFormBorderStyle) const { return TSize { 0, 0 }; }

void TX11FormHost::ShowFormWindow(TForm& form, bool visible) { m_forms.Show(form, visible); }

TRect TX11FormHost::MaximizedBounds(TFormBorderStyle) const
{
    return TRect { 0, 0, m_display.Width(), m_display.Height() };
}

bool TX11FormHost::CloseOnSignal()
{
    if (!m_termination.Take())
        return false;
    m_api.SendToClass(TX11FormWindow::ClassName, Win32::WM_CLOSE);
    return true;
}

bool TX11FormHost::DispatchEvents()
{
    Display* x = m_display.Get();
    bool dispatched = CloseOnSignal();
    // The exchange sets the flag back to true, so only the first look after a quiet wait skips the
    // socket; a second call without a wait in between reads it again.
    const int look = std::exchange(m_connectionMayHaveInput, true) ? QueuedAfterReading : QueuedAlready;
    while (XEventsQueued(x, look) > 0) {
        XEvent event {};
        XNextEvent(x, &event);
        dispatched = true;
        // A window may close its form, and the form go, while it handles
        // the event: each event looks the windows up afresh.
        const auto concerned = [&event](const TX11FormWindow& window) { return window.Concerns(event.xany.window); };
        if (TX11FormWindow* window = m_forms.FindIf(concerned))
            window->HandleEvent(event);
    }
    // DeliverPosted stands on the left of the || so that it runs even when dispatched is already
    // true.
    dispatched = m_api.DeliverPosted() || dispatched;
    // Presenting comes after all events and messages, so their changes go out together, once per
    // pass.
    m_forms.ForEach([](TX11FormWindow& window) {
        window.RetryGrab();
        window.PresentDamage();
    });
    return dispatched;
}

void TX11FormHost::WaitForEvents(TMainThreadQueue& handOffs, int timeoutMs)
{
    if (handOffs.WaitForWork(0))
        return;
    Display* x = m_display.Get();
    // A flush reads the connection as well; after a round trip that left
    // nothing unsent it is skipped.
    if (XNextRequest(x) - 1 != LastKnownRequestProcessed(x))
        XFlush(x);
    // What Xlib has read already (while it waited for a reply) is in its
    // queue, not on the connection.
    if (XEventsQueued(x, QueuedAlready) > 0)
        return;
    pollfd waits[3] = {
        { .fd = m_display.Fd(), .events = POLLIN, .revents = 0 },
        { .fd = m_handOffWake.get(), .events = POLLIN, .revents = 0 },
        { .fd = m_termination.Fd(), .events = POLLIN, .revents = 0 },
    };
    // The soonest retry shortens the wait, and a negative timeout means no limit: with -1, retries
    // of 250 and 400 give 250.
    m_forms.ForEach([&timeoutMs](const TX11FormWindow& window) {
        const int retry = window.MillisecondsToRetryGrab();
        if (retry >= 0 && (timeoutMs < 0 || retry < timeoutMs))
            timeoutMs = retry;
    });
    {
        // The inner scope ends the lending right after the poll, before this thread touches the
        // windows again.
        const TMainThreadQueue::TLent lent(handOffs);
        poll(waits, 3, timeoutMs);
    }
    m_forms.ForEach([](TX11FormWindow& window) { window.SettleFrame(); });
    // Any revents bit counts, an error or hang-up too, so that the next dispatch reads the
    // connection.
    m_connectionMayHaveInput = waits[0].revents != 0;
    std::uint64_t count = 0;
    // Reading sets the eventfd's counter back to zero, however many wakes it gathered; left
    // unread, it would end every later poll at once.
    if ((waits[1].revents & POLLIN) != 0) [[maybe_unused]]
        const ssize_t drained = read(m_handOffWake.get(), &count, sizeof count);
}

void TX11FormHost::ServeHandOffs(TMainThreadQueue& handOffs)
{
    m_handOffs = &handOffs;
    handOffs.SetWakeHook([fd = m_handOffWake.get()] {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(fd, &one, sizeof one);
    });
    // A frame drawn on the worker is sent without waiting for the server,
    // which is done with it long before the next.
    handOffs.SetLentCallHooks([this] { m_forms.ForEach([](TX11FormWindow& window) { window.SettleFrame(); }); },
        [this] {
            // AtSettle leaves the waiting to a later SettleFrame: the first hook's, or the one
            // after the poll.
            m_forms.ForEach(
                [](TX11FormWindow& window) { window.PresentDamage(TX11SurfacePresenter::TReadWait::AtSettle); });
        });
}

} // namespace Tarvex
