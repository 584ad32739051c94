#include "platform/wayland/FormHost.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/ui/Form.h"
#include "platform/wayland/Display.h"
#include "platform/wayland/SurfaceRole.h"
#include "platform/x11/Termination.h"
#include "platform/x11/Win32Api.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

namespace Tarvex {

TWaylandFormHost::TWaylandFormHost(TWaylandDisplay& display, TX11Win32Api& api, TTermination& termination)
    : TX11ApplicationHost(api)
    , m_display(display)
    , m_api(api)
    , m_termination(termination)
    , m_handOffWake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (!m_handOffWake)
        throw std::runtime_error("The system could not make an event for the message loop.");
    // Said at start, before any form is made, rather than when the first shows.
    RequireSurfaceRole(m_display);
    // The seat's keyboard and pointer, before any surface wants input.
    wl_display_roundtrip(m_display.Get());
    m_display.Watch(this);
}

TWaylandFormHost::~TWaylandFormHost()
{
    m_display.Watch(nullptr);
    if (m_handOffs != nullptr) {
        m_handOffs->SetWakeHook(nullptr);
        m_handOffs->SetLentCallHooks(nullptr, nullptr);
    }
    m_forms.Clear();
}

TWindowHandle TWaylandFormHost::CreateFormWindow(TForm& form)
{
    return m_forms
        .Create(
            form, [&] { return std::make_unique<TWaylandFormWindow>(form, m_nextHandle++, m_display, m_seat, m_api); })
        .Handle();
}

void TWaylandFormHost::DestroyFormWindow(TForm& form) { m_forms.Destroy(form); }

void TWaylandFormHost::ShowFormWindow(TForm& form, bool visible) { m_forms.Show(form, visible); }

TRect TWaylandFormHost::MaximizedBounds(TFormBorderStyle) const { return m_display.DeviceLayout(); }

void TWaylandFormHost::OutputRemoved(std::uint32_t globalName)
{
    m_forms.ForEach([globalName](TWaylandFormWindow& window) { window.OutputRemoved(globalName); });
}

TWaylandFormWindow* TWaylandFormHost::WindowOf(const wl_surface* surface) const
{
    return m_forms.FindIf([surface](const TWaylandFormWindow& window) { return window.Owns(surface); });
}

void TWaylandFormHost::KeyDown(wl_surface* focus, std::uint16_t key, TShiftState shift, char text)
{
    if (TWaylandFormWindow* window = WindowOf(focus))
        window->KeyDown(key, shift, text);
}

void TWaylandFormHost::PointerMoved(wl_surface* surface, TShiftState shift, int x, int y)
{
    if (TWaylandFormWindow* window = WindowOf(surface))
        window->PointerMoved(surface, shift, x, y);
}

void TWaylandFormHost::PointerButton(
    wl_surface* surface, TMouseButton button, bool pressed, TShiftState shift, int x, int y)
{
    if (TWaylandFormWindow* window = WindowOf(surface))
        window->PointerButton(surface, button, pressed, shift, x, y);
}

bool TWaylandFormHost::HidesCursor(wl_surface* surface)
{
    const TWaylandFormWindow* window = WindowOf(surface);
    return window != nullptr && window->HidesCursor();
}

bool TWaylandFormHost::CloseOnSignal()
{
    if (!m_termination.Take())
        return false;
    m_api.SendToClass(TWaylandFormWindow::ClassName, Win32::WM_CLOSE);
    return true;
}

// Said once, and every form closed: nothing of them can be seen any more.
bool TWaylandFormHost::CloseOnLostConnection(int result)
{
    if (result >= 0 || m_connectionLost)
        return false;
    m_connectionLost = true;
    std::fprintf(stderr, "tarvex: the connection to the Wayland compositor broke (%s).\n",
        std::strerror(wl_display_get_error(m_display.Get())));
    m_api.SendToClass(TWaylandFormWindow::ClassName, Win32::WM_CLOSE);
    return true;
}

bool TWaylandFormHost::DispatchEvents()
{
    wl_display* display = m_display.Get();
    bool dispatched = CloseOnSignal();
    if (!m_connectionLost) {
        // What has come in meanwhile is read without waiting for more.
        if (wl_display_prepare_read(display) == 0) {
            pollfd wait { .fd = m_display.Fd(), .events = POLLIN, .revents = 0 };
            if (poll(&wait, 1, 0) > 0)
                dispatched = CloseOnLostConnection(wl_display_read_events(display)) || dispatched;
            else
                wl_display_cancel_read(display);
        }
        const int handled = wl_display_dispatch_pending(display);
        m_display.ReleaseRetired();
        dispatched = CloseOnLostConnection(handled) || handled > 0 || dispatched;
        // Taken up after the events, not amid them: a form resized from
        // inside the compositor's callbacks would draw into their midst.
        if (m_display.TakeOutputsChanged())
            m_forms.ForEach([](TWaylandFormWindow& window) { window.OutputsChanged(); });
    }
    dispatched = m_api.DeliverPosted() || dispatched;
    if (!m_connectionLost) {
        m_forms.ForEach([](TWaylandFormWindow& window) { window.PresentDamage(); });
        m_display.ReleaseRetired();
        wl_display_flush(display);
    }
    return dispatched;
}

void TWaylandFormHost::WaitForEvents(TMainThreadQueue& handOffs, int timeoutMs)
{
    if (handOffs.WaitForWork(0))
        return;
    wl_display* display = m_display.Get();
    pollfd waits[3] = {
        { .fd = m_display.Fd(), .events = POLLIN, .revents = 0 },
        { .fd = m_handOffWake.get(), .events = POLLIN, .revents = 0 },
        { .fd = m_termination.Fd(), .events = POLLIN, .revents = 0 },
    };
    if (m_connectionLost) {
        poll(waits + 1, 2, timeoutMs);
    } else {
        // Events read already wait in the queue, not on the connection.
        if (wl_display_prepare_read(display) != 0)
            return;
        // A full socket is flushed once it drains; the wait then ends on it.
        if (wl_display_flush(display) < 0 && errno == EAGAIN)
            waits[0].events |= POLLOUT;
        {
            const TMainThreadQueue::TLent lent(handOffs);
            poll(waits, 3, timeoutMs);
        }
        if ((waits[0].revents & (POLLIN | POLLERR | POLLHUP)) != 0)
            CloseOnLostConnection(wl_display_read_events(display));
        else
            wl_display_cancel_read(display);
    }
    std::uint64_t count = 0;
    if ((waits[1].revents & POLLIN) != 0) [[maybe_unused]]
        const ssize_t drained = read(m_handOffWake.get(), &count, sizeof count);
}

void TWaylandFormHost::ServeHandOffs(TMainThreadQueue& handOffs)
{
    m_handOffs = &handOffs;
    handOffs.SetWakeHook([fd = m_handOffWake.get()] {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(fd, &one, sizeof one);
    });
    // A frame drawn on the worker while the main thread waits is sent from
    // there too, rather than after waking the main thread for it: its
    // buffers only change hands when the main thread reads the releases.
    handOffs.SetLentCallHooks(nullptr, [this] {
        m_forms.ForEach([](TWaylandFormWindow& window) { window.PresentDamage(); });
        wl_display_flush(m_display.Get());
    });
}

} // namespace Tarvex
