#pragma once

#include "platform/ui/FormHost.h"
#include "platform/ui/FormWindowMap.h"
#include "platform/x11/ApplicationHost.h"

#include <atomic>
#include <memory>
#include <string>

namespace Tarvex {

class TForm;
class THandOffBell;
class TMainThreadQueue;
class TQtFormWindow;
class TQtSession;
class TTermination;
class TX11Win32Api;

// The forms as Qt widgets, for the dialog modes, and Qt's loop:
//   windows     one top-level widget per form (TQtFormWindow), its handle
//               its X window; the application's window is a record of the
//               facade alone, since nothing of it is ever seen
//   frames      none: an X window is the client area, a window manager's
//               frame lies outside it; maximised, a form covers the screen
//   the loop    what Qt has waiting runs, then the facade's posted
//               messages, then what the forms' surfaces changed is marked
//               for painting; the wait is Qt's own, ended by a window
//               event, a hand-off, a signal or the timeout
//   hand-offs   one queued while an event is handled is also posted to Qt,
//               so that Qt's own modal loops (a message box) run frames
//   signals     SIGTERM and SIGINT close every form through its window
//               procedure, so that the program ends as if the user had
//               closed them
class TQtFormHost final : public TFormHost, public TX11ApplicationHost {
public:
    // Qt is started by the first form window or the first turn of the loop.
    TQtFormHost(TX11Win32Api& api, TQtSession& session, TTermination& termination);
    ~TQtFormHost() override;
    TQtFormHost(const TQtFormHost&) = delete;
    TQtFormHost& operator=(const TQtFormHost&) = delete;

    // TFormHost.
    TWindowHandle CreateFormWindow(TForm& form) override;
    void DestroyFormWindow(TForm& form) override;
    TSize FrameExtent(TFormBorderStyle style) const override;
    void ShowFormWindow(TForm& form, bool visible) override;
    TRect MaximizedBounds(TFormBorderStyle style) const override;
    // Qt scales the widgets itself (from Xft.dpi or QT_SCALE_FACTOR): the
    // form's sizes stay in 96-dpi units, and scaling them here too would
    // scale them twice.
    int PixelsPerInch() const override { return 96; }

    // TApplicationHost.
    bool DispatchEvents() override;
    void WaitForEvents(TMainThreadQueue& handOffs, int timeoutMs) override;

    // Makes a worker's hand-off wake this host's wait, or reach any other
    // loop of this thread as a Qt event (see THandOffBell). The queue's
    // workers must be gone before the host is.
    void ServeHandOffs(TMainThreadQueue& handOffs);

private:
    struct TLoop;

    TLoop& Loop();
    void RunHandOffs();
    void PresentDamage();
    void CloseOnSignal();

    TX11Win32Api& m_api;
    TQtSession& m_session;
    TTermination& m_termination;
    std::unique_ptr<THandOffBell> m_bell;
    // Qt's side of the loop, made with Qt.
    std::unique_ptr<TLoop> m_loop;
    // The same, for workers' wake-ups; null until made and once going.
    std::atomic<TLoop*> m_wakeTarget { nullptr };
    TFormWindowMap<TQtFormWindow> m_forms;
};

} // namespace Tarvex
