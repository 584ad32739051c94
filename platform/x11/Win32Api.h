#pragma once

// The Win32 calls the host speaks, on an X display. The windows the program
// made (the application's and the forms') are records here: the style,
// procedure, properties and caption the host reads and writes, and an
// own-window object, made by a form host, that carries out on the real
// window what the host asks. Any other handle is a window of another
// program, asked of the display when there is one to ask.
//
// Like the system's windows it belongs to the main thread. While it calls a
// window procedure, TWin32Api::Delivering() on that thread gives it.
// There is no password service and no system directory: the host then
// leaves passwords alone, as on a system without them. The URL opener is
// xdg-open, started directly, never through a shell.

#include "platform/core/AsciiText.h"
#include "platform/core/Win32Api.h"

#include <deque>
#include <map>
#include <string>

namespace Tarvex {

// What the facade asks of a real window the program made.
class TX11OwnWindow {
public:
    virtual void FacadeShow(bool visible) = 0;
    virtual void FacadeEnable(bool enabled) = 0;
    // Raise it and give it the keyboard.
    virtual void FacadeActivate() = 0;
    // Make it a child of another program's window (0: back to the screen);
    // false when that cannot be done.
    virtual bool FacadeReparent(Win32::HWND parent) = 0;
    // The pointer over it is shown or hidden.
    virtual void FacadeCursor(bool shown) = 0;

protected:
    ~TX11OwnWindow() = default;
};

// Windows of other programs, as the display knows them.
class TX11ForeignWindows {
public:
    virtual bool Exists(Win32::HWND window) = 0;
    virtual bool Viewable(Win32::HWND window) = 0;

protected:
    ~TX11ForeignWindows() = default;
};

struct TX11WindowRecord {
    std::string ClassName;
    std::string Caption;
    Win32::LONG_PTR Style { 0 };
    Win32::LONG_PTR ExStyle { 0 };
    Win32::WNDPROC Procedure { nullptr };
    Win32::HWND Parent { 0 };
    std::map<std::string, void*, TAsciiCaseLess> Properties {};
    TX11OwnWindow* Window { nullptr };
};

class TX11Win32Api final : public TWin32Api {
public:
    // foreign: null where no other program's window can be reached (then
    // every such handle is no window).
    explicit TX11Win32Api(TX11ForeignWindows* foreign)
        : m_foreign(foreign)
    {
    }
    TX11Win32Api(const TX11Win32Api&) = delete;
    TX11Win32Api& operator=(const TX11Win32Api&) = delete;

    // The form hosts' side: windows enter with their real handle (an X
    // window id) and leave before the real window goes.
    void AddWindow(Win32::HWND window, TX11WindowRecord record);
    void RemoveWindow(Win32::HWND window);
    TX11WindowRecord* Find(Win32::HWND window);
    // The application's window is a record alone, since nothing of it is
    // ever seen on X; its handle is above every X window id (29 bits).
    static constexpr Win32::HWND ApplicationWindow = 0x20000001;
    Win32::HWND AddApplicationWindow(const std::string& title);
    void SetCaption(Win32::HWND window, const std::string& caption);
    // Sends the message to every window of the class there is when it begins.
    void SendToClass(const char* className, Win32::UINT message);
    // Calls the window's procedure at once, as the system does for a sent
    // message; 0 for a handle that is no window of ours.
    Win32::LRESULT SendMessage(Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam);
    // Delivers the messages posted so far; false when there were none.
    bool DeliverPosted();
    bool CursorShown() const { return m_cursorCount >= 0; }

    // TWin32Api.
    Win32::HWND FindWindowA(const char* className, const char* windowName) override;
    Win32::BOOL ShowWindow(Win32::HWND window, int command) override;
    Win32::BOOL EnableWindow(Win32::HWND window, Win32::BOOL enable) override;
    Win32::BOOL SetForegroundWindow(Win32::HWND window) override;
    Win32::HWND GetForegroundWindow() override { return m_foreground; }
    Win32::BOOL IsWindow(Win32::HWND window) override;
    Win32::LONG_PTR GetWindowLongPtrA(Win32::HWND window, int index) override;
    Win32::LONG_PTR SetWindowLongPtrA(Win32::HWND window, int index, Win32::LONG_PTR value) override;
    Win32::HWND SetParent(Win32::HWND child, Win32::HWND parent) override;
    Win32::LRESULT CallWindowProcA(Win32::WNDPROC procedure, Win32::HWND window, Win32::UINT message,
        Win32::WPARAM wParam, Win32::LPARAM lParam) override;
    Win32::BOOL PostMessageA(
        Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam) override;
    Win32::BOOL SetPropA(Win32::HWND window, const char* name, void* data) override;
    void* GetPropA(Win32::HWND window, const char* name) override;
    void* RemovePropA(Win32::HWND window, const char* name) override;
    void Sleep(std::uint32_t milliseconds) override;
    int ShowCursor(Win32::BOOL show) override;
    Win32::BOOL SystemParametersInfoA(Win32::UINT action, Win32::UINT param, void* value, Win32::UINT winIni) override;
    Win32::UINT GetSystemDirectoryA(char* buffer, Win32::UINT size) override;
    Win32::HMODULE LoadLibraryA(const char* path) override;
    Win32::FARPROC GetProcAddress(Win32::HMODULE module, const char* name) override;
    Win32::BOOL FreeLibrary(Win32::HMODULE module) override;
    Win32::BOOL CallVerifyScreenSavePwd(Win32::FARPROC entry, Win32::HWND parent) override;
    std::uint32_t CallPwdChangePasswordA(Win32::FARPROC entry, const char* provider, Win32::HWND parent,
        std::uint32_t reserved1, std::uint32_t reserved2) override;
    bool OpenUrl(std::string_view url) override;

private:
    struct TPosted {
        Win32::HWND Window { 0 };
        Win32::UINT Message { 0 };
        Win32::WPARAM WParam { 0 };
        Win32::LPARAM LParam { 0 };
    };

    TX11ForeignWindows* m_foreign;
    std::map<Win32::HWND, TX11WindowRecord> m_windows;
    std::deque<TPosted> m_posted;
    Win32::HWND m_foreground { 0 };
    int m_cursorCount { 0 };
    bool m_screenSaverRunning { false };
};

} // namespace Tarvex
