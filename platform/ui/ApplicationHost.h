#pragma once

#include "platform/core/WindowHandle.h"

#include <string>

namespace Tarvex {

class TMainThreadQueue;

// What a backend provides for the application object: its own window and
// the message loop's side of the system.
class TApplicationHost {
public:
    virtual ~TApplicationHost() = default;

    // The application's own top-level window, without a size, which owns the
    // forms' windows, carries the program's one taskbar button and has the
    // application title as its caption.
    virtual TWindowHandle CreateApplicationWindow(const std::string& title) = 0;
    virtual void SetApplicationTitle(TWindowHandle window, const std::string& title) = 0;
    virtual void DestroyApplicationWindow(TWindowHandle window) = 0;

    // Runs the window events that are waiting; false when there were none.
    // After a wait that a hand-off ended, a host may leave them to the next
    // turn.
    virtual bool DispatchEvents() = 0;
    // Sleeps until a window event or a hand-off to the main thread arrives,
    // or timeoutMs passes; returns at once while window events wait, seen
    // or not.
    virtual void WaitForEvents(TMainThreadQueue& handOffs, int timeoutMs) = 0;
};

} // namespace Tarvex
