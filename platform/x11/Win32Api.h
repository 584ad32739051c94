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

#include "platform/core/Win32Api.h"
#include "platform/ui/WindowRecords.h"

#include <deque>
#include <string>

namespace Tarvex {

// What the facade asks of a real window the program made, and the windows
// of other programs as the display knows them.
using TX11OwnWindow = TWindowPeer;
using TX11ForeignWindows = TForeignWindows;
using TX11WindowRecord = TWindowRecord;

class TX11Win32Api final : public TWin32Api {
public:
    // foreign: null where no other program's window can be reached (then
    // every such handle is no window).
    explicit TX11Win32Api(TX11ForeignWindows* foreign)
        : m_records(*this, foreign, [this](const TWindowMessage& message) { m_posted.push_back(message); })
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
    bool CursorShown() const { return m_records.CursorCount() >= 0; }

    // TWin32Api.
    Win32::HWND FindWindowA(const char* className, const char* windowName) override;
    Win32::BOOL ShowWindow(Win32::HWND window, int command) override;
    Win32::BOOL EnableWindow(Win32::HWND window, Win32::BOOL enable) override;
    Win32::BOOL SetForegroundWindow(Win32::HWND window) override;
    Win32::HWND GetForegroundWindow() override { return m_records.GetForegroundWindow(); }
    Win32::BOOL IsWindow(Win32::HWND window) override;
    Win32::LONG_PTR GetWindowLongPtrA(Win32::HWND window, int index) override;
    Win32::LONG_PTR SetWindowLongPtrA(Win32::HWND window, int index, Win32::LONG_PTR value) override;
    Win32::HWND SetParent(Win32::HWND child, Win32::HWND parent) override;
    Win32::HWND GetAncestor(Win32::HWND window, Win32::UINT flags) override;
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
    TWindowRecords m_records;
    std::deque<TWindowMessage> m_posted;
    bool m_screenSaverRunning { false };
};

} // namespace Tarvex
