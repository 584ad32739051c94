#pragma once

// The windows of an in-memory window system and the Win32 calls on them,
// answered as the system answers them: handles, classes, captions, styles,
// parents, procedures, properties, the foreground window, posting and the
// cursor display count. A backend owns one and adds what is its own: where
// handles come from, the real windows behind some of them (TWindowPeer),
// the windows of other programs (TForeignWindows), and the queue that
// posted messages wait in.
//
// Like the system's own windows it belongs to one thread, the main thread.

#include "platform/core/Win32Api.h"
#include "platform/ui/WindowRecord.h"

#include <functional>
#include <map>
#include <vector>

namespace Tarvex {

// The original window procedure of a form's window in an in-memory window
// system: closing goes to the form's Close (the form named by the window's
// FormWindowProperty), everything else to the form's own procedure.
Win32::LRESULT TARVEX_WNDPROC_CALL FormWindowProcedure(
    Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam);

struct TWindowMessage {
    Win32::HWND Window { 0 };
    Win32::UINT Message { 0 };
    Win32::WPARAM WParam { 0 };
    Win32::LPARAM LParam { 0 };
    friend bool operator==(const TWindowMessage&, const TWindowMessage&) = default;
};

class TWindowRecords {
public:
    // Takes a message PostMessageA accepted, the broadcast handle included.
    using TPostQueue = std::function<void(const TWindowMessage&)>;

    // api: the facade that TWin32Api::Delivering() gives while these
    // windows' procedures run. foreign: null where no other program's
    // window can be reached (then every such handle is no window).
    TWindowRecords(TWin32Api& api, TForeignWindows* foreign, TPostQueue post)
        : m_api(api)
        , m_foreign(foreign)
        , m_post(std::move(post))
    {
    }
    TWindowRecords(const TWindowRecords&) = delete;
    TWindowRecords& operator=(const TWindowRecords&) = delete;

    void Add(Win32::HWND window, TWindowRecord record);
    // The window and its children go; the foreground goes with them.
    void Remove(Win32::HWND window);
    TWindowRecord* Find(Win32::HWND window);
    const TWindowRecord* Find(Win32::HWND window) const;
    const std::map<Win32::HWND, TWindowRecord>& All() const { return m_windows; }
    // The windows a broadcast reaches: every top-level one, hidden and
    // disabled ones too.
    std::vector<Win32::HWND> TopLevel() const;

    // Calls the window's procedure at once, as the system does for a sent
    // message; 0 for a handle that is no window here.
    Win32::LRESULT SendMessage(Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam);

    // The calls of TWin32Api on these windows.
    Win32::HWND FindWindowA(const char* className, const char* windowName) const;
    Win32::BOOL ShowWindow(Win32::HWND window, int command);
    Win32::BOOL EnableWindow(Win32::HWND window, Win32::BOOL enable);
    Win32::BOOL SetForegroundWindow(Win32::HWND window);
    Win32::HWND GetForegroundWindow() const { return m_foreground; }
    Win32::BOOL IsWindow(Win32::HWND window) const;
    Win32::LONG_PTR GetWindowLongPtrA(Win32::HWND window, int index) const;
    Win32::LONG_PTR SetWindowLongPtrA(Win32::HWND window, int index, Win32::LONG_PTR value);
    Win32::HWND SetParent(Win32::HWND child, Win32::HWND parent);
    // Another program's window is its own root here: the display does not
    // tell its parents and owners.
    Win32::HWND GetAncestor(Win32::HWND window, Win32::UINT flags) const;
    Win32::LRESULT CallWindowProcA(Win32::WNDPROC procedure, Win32::HWND window, Win32::UINT message,
        Win32::WPARAM wParam, Win32::LPARAM lParam);
    Win32::BOOL PostMessageA(Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam);
    Win32::BOOL SetPropA(Win32::HWND window, const char* name, void* data);
    void* GetPropA(Win32::HWND window, const char* name) const;
    void* RemovePropA(Win32::HWND window, const char* name);
    int ShowCursor(Win32::BOOL show);
    int CursorCount() const { return m_cursorCount; }

private:
    // A top-level window's new owner, as GWL_HWNDPARENT sets it: 0 when the
    // owner is no window or would come to be owned by the window itself.
    Win32::LONG_PTR SetOwner(TWindowRecord& record, Win32::HWND owner);

    TWin32Api& m_api;
    TForeignWindows* m_foreign { nullptr };
    TPostQueue m_post;
    std::map<Win32::HWND, TWindowRecord> m_windows;
    Win32::HWND m_foreground { 0 };
    int m_cursorCount { 0 };
};

} // namespace Tarvex
