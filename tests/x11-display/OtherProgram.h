#pragma once

#include "platform/core/UniqueHandle.h"
#include "platform/gfx/Rect.h"
#include "platform/x11/XResource.h"

#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace Tarvex::Testing {

// An X window's id, without Xlib's header and its macros.
using TXid = unsigned long;

// What the server says of a window.
struct TWindowFacts {
    TRect Bounds {}; // in its parent
    TXid Parent { 0 };
    bool Viewable { false };
    bool OverrideRedirect { false };
};

enum class TButtonEdge { Press, Release };

// Another program on the test's display: a plain Xlib connection of its
// own, the windows it makes, and what the server tells it of any window.
// Every call has been carried out by the server when it returns, so the
// program under test gets what it causes on its next round trip.
class TOtherProgram {
public:
    // Throws when there is no display.
    TOtherProgram();

    _XDisplay* Get() const { return m_connection.get(); }
    TXid Root() const;
    void Sync() const;

    // A top-level window of its own, on the root, not yet mapped.
    TX11Window MakeWindow(const TRect& bounds) const;
    void Map(TXid window) const;
    void Raise(TXid window) const;
    void Resize(TXid window, int width, int height) const;

    // Empty when there is no such window.
    std::optional<TWindowFacts> Facts(TXid window) const;
    std::string Name(TXid window) const;
    std::string Property(TXid window, const char* name) const;
    // The root's children, bottom to top.
    std::vector<TXid> Stack() const;
    TXid Focus() const;
    // Whether it could take the keyboard (or the pointer) now: it gives
    // either back at once.
    bool CanGrabKeyboard() const;
    bool CanGrabPointer() const;
    // The window a manager names on the root for its check
    // (_NET_SUPPORTING_WM_CHECK), and that window names itself.
    void NameCheckWindow(TXid window, TXid named) const;
    // The root names none again, as on a bare server.
    void ForgetCheckWindow() const;

    // Input as a window manager or a tool like xdotool sends it: synthetic
    // events, seen only by a client that selected them on the window.
    void SendKey(TXid window, unsigned long keySym, unsigned state) const;
    void SendButton(TXid window, TButtonEdge edge, unsigned button, int x, int y, unsigned state) const;
    void SendMotion(TXid window, int x, int y, unsigned state) const;
    // A window manager's request that the window close (WM_DELETE_WINDOW).
    void SendCloseRequest(TXid window) const;

private:
    static void Close(_XDisplay* display);
    TUniqueHandle<_XDisplay*, &TOtherProgram::Close> m_connection;
};

} // namespace Tarvex::Testing
