#pragma once

#include "platform/core/posix/FileDescriptor.h"
#include "platform/ui/FormHost.h"
#include "platform/ui/FormWindowMap.h"
#include "platform/wayland/Display.h"
#include "platform/wayland/FormWindow.h"
#include "platform/wayland/Seat.h"
#include "platform/x11/ApplicationHost.h"

namespace Tarvex {

class TMainThreadQueue;
class TTermination;
class TX11Win32Api;

// The forms' surfaces on Wayland in the rain modes, and the loop's side:
//   windows     one TWaylandFormWindow per form, a surface covering each
//               output while it is shown (TWaylandSurfaceRole); the
//               application's window is a record of the facade alone
//   frames      none: the compositor draws none round a layer surface or a
//               full-screen window
//   the loop    the compositor's events go to the outputs' surfaces and the
//               seat's input to the form whose surface it concerns; posted
//               messages are delivered; SIGTERM and SIGINT close every form
//               through its window procedure; then what the forms' surfaces
//               changed is shown. The wait ends on the compositor's events,
//               a hand-off, a signal or the timeout. Hand-offs run on this
//               thread, between events.
//   outputs     a form's surfaces follow the outputs as they come, change
//               and go, and a maximised form's bounds the layout's.
// A connection the compositor closed closes every form.
class TWaylandFormHost final : public TFormHost,
                               public TX11ApplicationHost,
                               private TWaylandInputSink,
                               private TWaylandOutputWatcher {
public:
    TWaylandFormHost(TWaylandDisplay& display, TX11Win32Api& api, TTermination& termination);
    ~TWaylandFormHost() override;
    TWaylandFormHost(const TWaylandFormHost&) = delete;
    TWaylandFormHost& operator=(const TWaylandFormHost&) = delete;

    // TFormHost.
    TWindowHandle CreateFormWindow(TForm& form) override;
    void DestroyFormWindow(TForm& form) override;
    TSize FrameExtent(TFormBorderStyle) const override { return TSize { 0, 0 }; }
    void ShowFormWindow(TForm& form, bool visible) override;
    TRect MaximizedBounds(TFormBorderStyle style) const override;

    // TApplicationHost.
    bool DispatchEvents() override;
    void WaitForEvents(TMainThreadQueue& handOffs, int timeoutMs) override;

    // Makes a worker's hand-off end this host's wait. The queue's workers
    // must be gone before the host is.
    void ServeHandOffs(TMainThreadQueue& handOffs);

private:
    // TWaylandInputSink.
    void KeyDown(wl_surface* focus, std::uint16_t key, TShiftState shift, char text) override;
    void PointerMoved(wl_surface* surface, TShiftState shift, int x, int y) override;
    void PointerButton(
        wl_surface* surface, TMouseButton button, bool pressed, TShiftState shift, int x, int y) override;
    bool HidesCursor(wl_surface* surface) override;

    // TWaylandOutputWatcher.
    void OutputRemoved(std::uint32_t globalName) override;

    TWaylandFormWindow* WindowOf(const wl_surface* surface) const;
    bool CloseOnSignal();
    bool CloseOnLostConnection(int result);

    TWaylandDisplay& m_display;
    TX11Win32Api& m_api;
    TTermination& m_termination;
    TWaylandSeat m_seat { m_display, *this };
    TFormWindowMap<TWaylandFormWindow> m_forms;
    // Handles of the forms' windows: below the application window's.
    TWindowHandle m_nextHandle { 1 };
    TMainThreadQueue* m_handOffs { nullptr };
    TFileDescriptor m_handOffWake; // an eventfd the queue's wake hook signals
    bool m_connectionLost { false };
};

} // namespace Tarvex
