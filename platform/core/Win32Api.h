#pragma once

#include "platform/core/WindowHandle.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Tarvex {

// The Win32 calls the screen-saver host is defined by, with the same names
// and argument meanings, so the host reads like the system it drives. The
// win32 backend forwards to the real functions; the headless backend is an
// in-memory window system.
// Window procedures are called with the system's own calling convention,
// which differs from the compiler's default only on 32-bit x86.
#if defined(__i386__)
#define TARVEX_WNDPROC_CALL __attribute__((stdcall))
#else
#define TARVEX_WNDPROC_CALL
#endif

namespace Win32 {
using LONG_PTR = std::intptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT = std::uint32_t;
using BOOL = int;
using HWND = TWindowHandle;
using HMODULE = std::uintptr_t;
using FARPROC = std::uintptr_t;
using WNDPROC = LRESULT(TARVEX_WNDPROC_CALL*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr int GWL_WNDPROC = -4;
// A top-level window's owner (a child's parent); set on a top-level window
// it gives the window another owner.
inline constexpr int GWL_HWNDPARENT = -8;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;

inline constexpr UINT GA_ROOT = 2;
inline constexpr UINT GA_ROOTOWNER = 3;

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;

inline constexpr LONG_PTR WS_CHILD = 0x40000000;
inline constexpr LONG_PTR WS_DISABLED = 0x08000000;
inline constexpr LONG_PTR WS_VISIBLE = 0x10000000;
inline constexpr LONG_PTR WS_POPUP = static_cast<LONG_PTR>(0x80000000u);
inline constexpr LONG_PTR WS_EX_TOPMOST = 0x08;
inline constexpr LONG_PTR WS_MINIMIZE = 0x20000000;
inline constexpr LONG_PTR WS_MAXIMIZE = 0x01000000;
inline constexpr LONG_PTR WS_CAPTION = 0x00C00000;
inline constexpr LONG_PTR WS_SYSMENU = 0x00080000;
inline constexpr LONG_PTR WS_THICKFRAME = 0x00040000;
inline constexpr LONG_PTR WS_MINIMIZEBOX = 0x00020000;
inline constexpr LONG_PTR WS_MAXIMIZEBOX = 0x00010000;
inline constexpr LONG_PTR WS_EX_DLGMODALFRAME = 0x01;
inline constexpr LONG_PTR WS_EX_APPWINDOW = 0x40000;
inline constexpr LONG_PTR WS_EX_TOOLWINDOW = 0x80;

inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_DISPLAYCHANGE = 0x007E;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_APP = 0x8000;
inline constexpr WPARAM WA_INACTIVE = 0;
inline constexpr WPARAM WA_ACTIVE = 1;
inline constexpr WPARAM SC_SCREENSAVE = 0xF140;
inline constexpr HWND HWND_BROADCAST = 0xFFFF;

inline constexpr UINT SPI_SETSCREENSAVERRUNNING = 97;
inline constexpr int MAX_PATH = 260;
}

class TWin32Api {
public:
    virtual ~TWin32Api() = default;

    // Windows. A null or dead handle makes each call do nothing and give 0.
    virtual Win32::HWND FindWindowA(const char* className, const char* windowName) = 0;
    virtual Win32::BOOL ShowWindow(Win32::HWND window, int command) = 0;
    virtual Win32::BOOL EnableWindow(Win32::HWND window, Win32::BOOL enable) = 0;
    virtual Win32::BOOL SetForegroundWindow(Win32::HWND window) = 0;
    virtual Win32::HWND GetForegroundWindow() = 0;
    virtual Win32::BOOL IsWindow(Win32::HWND window) = 0;
    // The pointer-sized forms, so a window procedure fits on 64-bit too.
    virtual Win32::LONG_PTR GetWindowLongPtrA(Win32::HWND window, int index) = 0;
    virtual Win32::LONG_PTR SetWindowLongPtrA(Win32::HWND window, int index, Win32::LONG_PTR value) = 0;
    virtual Win32::HWND SetParent(Win32::HWND child, Win32::HWND parent) = 0;
    // GA_ROOT: the top-level window a window sits in. GA_ROOTOWNER: from
    // there on up the owners of popup windows, to the first that has none.
    // Wine gives a dead handle back as it is, so ask IsWindow first.
    virtual Win32::HWND GetAncestor(Win32::HWND window, Win32::UINT flags) = 0;
    virtual Win32::LRESULT CallWindowProcA(Win32::WNDPROC procedure, Win32::HWND window, Win32::UINT message,
        Win32::WPARAM wParam, Win32::LPARAM lParam) = 0;
    virtual Win32::BOOL PostMessageA(
        Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam) = 0;
    // A window property: how a window procedure finds the object it serves.
    virtual Win32::BOOL SetPropA(Win32::HWND window, const char* name, void* data) = 0;
    virtual void* GetPropA(Win32::HWND window, const char* name) = 0;
    virtual void* RemovePropA(Win32::HWND window, const char* name) = 0;
    // The facade calling a window procedure on this thread, for a static
    // window procedure outside the backend that has only a handle to go on;
    // null outside of a window procedure. Each backend defines it.
    static TWin32Api* Delivering();

    // System.
    virtual void Sleep(std::uint32_t milliseconds) = 0;
    virtual int ShowCursor(Win32::BOOL show) = 0;
    virtual Win32::BOOL SystemParametersInfoA(
        Win32::UINT action, Win32::UINT param, void* value, Win32::UINT winIni) = 0;
    virtual Win32::UINT GetSystemDirectoryA(char* buffer, Win32::UINT size) = 0;

    // Libraries, loaded by full path.
    virtual Win32::HMODULE LoadLibraryA(const char* path) = 0;
    virtual Win32::FARPROC GetProcAddress(Win32::HMODULE module, const char* name) = 0;
    virtual Win32::BOOL FreeLibrary(Win32::HMODULE module) = 0;
    // Calls through entries found with GetProcAddress, typed as the
    // password services declare them.
    virtual Win32::BOOL CallVerifyScreenSavePwd(Win32::FARPROC entry, Win32::HWND parent) = 0;
    virtual std::uint32_t CallPwdChangePasswordA(Win32::FARPROC entry, const char* provider, Win32::HWND parent,
        std::uint32_t reserved1, std::uint32_t reserved2) = 0;

    // Opens a web address with the system's opener; never through a shell.
    virtual bool OpenUrl(std::string_view url) = 0;
};

} // namespace Tarvex
