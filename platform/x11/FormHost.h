#pragma once

#include "platform/core/posix/FileDescriptor.h"
#include "platform/ui/FormHost.h"
#include "platform/ui/FormWindowMap.h"
#include "platform/x11/ApplicationHost.h"

#include "platform/x11/Display.h"

namespace Tarvex {

class TForm;
class TMainThreadQueue;
class TTermination;
class TX11FormWindow;
class TX11Win32Api;

// The forms' X windows in the rain modes, and the loop's side of them:
//   windows     one X window per form (TX11FormWindow); the application's
//               window is a record of the facade alone, since nothing of it
//               is ever seen on X
//   frames      none: an X window is the client area, a window manager's
//               frame lies outside it
//   the loop    X events go to the windows they concern; posted messages
//               are delivered; SIGTERM and SIGINT close every form through
//               its window procedure; a full-screen window asks again for
//               the keyboard and pointer another client held; then what the
//               forms' surfaces changed is put on their windows. The wait
//               ends on an X event, a hand-off, a signal, the timeout or the
//               time to ask again.
//   frames      while the loop waits, a worker draws its frame itself and
//               puts it through a connection of its own (the drawing
//               connection), whose replies do not wake the loop.
class TX11FormHost final : public TFormHost, public TX11ApplicationHost {
public:
    // followParentSize: a form made a child of another program's window
    // takes that window's size and follows it.
    TX11FormHost(TX11Display& display, TX11Win32Api& api, TTermination& termination, bool followParentSize);
    ~TX11FormHost() override;
    TX11FormHost(const TX11FormHost&) = delete;
    TX11FormHost& operator=(const TX11FormHost&) = delete;

    // TFormHost.
    TWindowHandle CreateFormWindow(TForm& form) override;
    void DestroyFormWindow(TForm& form) override;
    TSize FrameExtent(TFormBorderStyle style) const override;
    void ShowFormWindow(TForm& form, bool visible) override;
    TRect MaximizedBounds(TFormBorderStyle style) const override;
    bool FollowsParentSize() const override { return m_followParentSize; }

    // TApplicationHost.
    bool DispatchEvents() override;
    void WaitForEvents(TMainThreadQueue& handOffs, int timeoutMs) override;

    // Makes a worker's hand-off end this host's wait, or run on the worker
    // while the host waits. The queue's workers must be gone before the
    // host is.
    void ServeHandOffs(TMainThreadQueue& handOffs);

private:
    bool CloseOnSignal();

    TX11Display& m_display;
    TX11Win32Api& m_api;
    TTermination& m_termination;
    bool m_followParentSize;
    TX11Display m_drawing; // outlives the windows' presenters
    TFormWindowMap<TX11FormWindow> m_forms;
    TMainThreadQueue* m_handOffs { nullptr };
    TFileDescriptor m_handOffWake; // an eventfd the queue's wake hook signals
    // False only after a wait that found nothing on the connection, so the
    // next look takes what Xlib holds without asking the socket again.
    bool m_connectionMayHaveInput { true };
};

} // namespace Tarvex
