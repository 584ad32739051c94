#pragma once

#include "platform/core/WindowHandle.h"
#include "platform/x11/Win32Api.h"

#include <atomic>
#include <string>

struct _XDisplay;

namespace Tarvex {

// The program's own connection to the X display named by $DISPLAY, and what
// it knows of the windows of other programs. Requests that fail because a
// window is gone are taken as answers, not as errors that end the program.
class TX11Display final : public TX11ForeignWindows {
public:
    // Throws when there is no display to connect to.
    TX11Display();
    ~TX11Display();
    TX11Display(const TX11Display&) = delete;
    TX11Display& operator=(const TX11Display&) = delete;

    _XDisplay* Get() const { return m_display; }
    int Fd() const;
    TWindowHandle Root() const;
    // The root window's size: the whole X screen, every monitor of it, as
    // it was at the start or at the last RootResized. (Xlib's own record of
    // it stays as it was when the connection opened.) Any thread may ask.
    int Width() const { return m_width.load(std::memory_order_relaxed); }
    int Height() const { return m_height.load(std::memory_order_relaxed); }
    // The root window has a new size (a ConfigureNotify of the root: a
    // monitor added or removed, xrandr --fb).
    void RootResized(int width, int height);
    // Whether a window manager that follows the EWMH conventions runs.
    bool WindowManagerRuns() const;
    // The display's MIT-SHM extension, when it has one and shares memory
    // with this program (a remote display does not).
    bool SharedMemory() const { return m_sharedMemory; }

    bool Exists(Win32::HWND window) override;
    bool Viewable(Win32::HWND window) override;
    // Width and height of a window, or false when it is gone.
    bool Size(TWindowHandle window, int& width, int& height);

private:
    _XDisplay* m_display { nullptr };
    bool m_sharedMemory { false };
    std::atomic<int> m_width { 0 };
    std::atomic<int> m_height { 0 };
};

} // namespace Tarvex
