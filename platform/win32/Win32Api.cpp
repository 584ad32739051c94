// The facade over the real system: every call goes straight to the
// function of the same name.
#include "platform/core/Win32Api.h"

#include "platform/win32/WinApi.h"

#include <shellapi.h>

#include <string>

// 32-bit headers make the pointer-sized forms macros for the plain ones;
// the facade keeps the pointer-sized names and picks the function itself.
#undef GetWindowLongPtrA
#undef SetWindowLongPtrA

namespace Tarvex {

namespace {

HWND Window(Win32::HWND window) { return reinterpret_cast<HWND>(window); }
Win32::HWND Handle(HWND window) { return reinterpret_cast<Win32::HWND>(window); }

class TRealWin32Api final : public TWin32Api {
public:
    Win32::HWND FindWindowA(const char* className, const char* windowName) override
    {
        return Handle(::FindWindowA(className, windowName));
    }

    Win32::BOOL ShowWindow(Win32::HWND window, int command) override { return ::ShowWindow(Window(window), command); }

    Win32::BOOL EnableWindow(Win32::HWND window, Win32::BOOL enable) override
    {
        return ::EnableWindow(Window(window), enable);
    }

    Win32::BOOL SetForegroundWindow(Win32::HWND window) override { return ::SetForegroundWindow(Window(window)); }
    Win32::HWND GetForegroundWindow() override { return Handle(::GetForegroundWindow()); }
    Win32::BOOL IsWindow(Win32::HWND window) override { return ::IsWindow(Window(window)); }

    Win32::LONG_PTR GetWindowLongPtrA(Win32::HWND window, int index) override
    {
#if defined(_WIN64)
        return ::GetWindowLongPtrA(Window(window), index);
#else
        return ::GetWindowLongA(Window(window), index);
#endif
    }

    Win32::LONG_PTR SetWindowLongPtrA(Win32::HWND window, int index, Win32::LONG_PTR value) override
    {
#if defined(_WIN64)
        return ::SetWindowLongPtrA(Window(window), index, value);
#else
        return ::SetWindowLongA(Window(window), index, static_cast<LONG>(value));
#endif
    }

    Win32::HWND SetParent(Win32::HWND child, Win32::HWND parent) override
    {
        return Handle(::SetParent(Window(child), Window(parent)));
    }

    Win32::HWND GetAncestor(Win32::HWND window, Win32::UINT flags) override
    {
        return Handle(::GetAncestor(Window(window), flags));
    }

    // The procedure is whatever GetWindowLongPtrA gave (a function or
    // one of the system's own handles for one), so the system calls it.
    // The handle types differ in name only; the generic function type
    // between them says so.
    Win32::LRESULT CallWindowProcA(Win32::WNDPROC procedure, Win32::HWND window, Win32::UINT message,
        Win32::WPARAM wParam, Win32::LPARAM lParam) override
    {
        const auto system = reinterpret_cast<WNDPROC>(reinterpret_cast<void (*)()>(procedure));
        return ::CallWindowProcA(system, Window(window), message, wParam, lParam);
    }

    Win32::BOOL PostMessageA(
        Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam) override
    {
        return ::PostMessageA(Window(window), message, wParam, lParam);
    }

    Win32::BOOL SetPropA(Win32::HWND window, const char* name, void* data) override
    {
        return ::SetPropA(Window(window), name, data);
    }

    void* GetPropA(Win32::HWND window, const char* name) override { return ::GetPropA(Window(window), name); }
    void* RemovePropA(Win32::HWND window, const char* name) override { return ::RemovePropA(Window(window), name); }

    void Sleep(std::uint32_t milliseconds) override { ::Sleep(milliseconds); }
    int ShowCursor(Win32::BOOL show) override { return ::ShowCursor(show); }

    Win32::BOOL SystemParametersInfoA(Win32::UINT action, Win32::UINT param, void* value, Win32::UINT winIni) override
    {
        return ::SystemParametersInfoA(action, param, value, winIni);
    }

    Win32::UINT GetSystemDirectoryA(char* buffer, Win32::UINT size) override
    {
        return ::GetSystemDirectoryA(buffer, size);
    }

    Win32::HMODULE LoadLibraryA(const char* path) override
    {
        return reinterpret_cast<Win32::HMODULE>(::LoadLibraryA(path));
    }

    Win32::FARPROC GetProcAddress(Win32::HMODULE module, const char* name) override
    {
        return reinterpret_cast<Win32::FARPROC>(::GetProcAddress(reinterpret_cast<HMODULE>(module), name));
    }

    Win32::BOOL FreeLibrary(Win32::HMODULE module) override { return ::FreeLibrary(reinterpret_cast<HMODULE>(module)); }

    Win32::BOOL CallVerifyScreenSavePwd(Win32::FARPROC entry, Win32::HWND parent) override
    {
        using TVerify = BOOL(WINAPI*)(HWND);
        return entry != 0 ? reinterpret_cast<TVerify>(entry)(Window(parent)) : 0;
    }

    std::uint32_t CallPwdChangePasswordA(Win32::FARPROC entry, const char* provider, Win32::HWND parent,
        std::uint32_t reserved1, std::uint32_t reserved2) override
    {
        using TChange = DWORD(WINAPI*)(LPCSTR, HWND, DWORD, DWORD);
        return entry != 0 ? reinterpret_cast<TChange>(entry)(provider, Window(parent), reserved1, reserved2) : 0;
    }

    // The address goes to the system's handler for its scheme as one
    // argument; nothing is ever run through a command interpreter.
    bool OpenUrl(std::string_view url) override
    {
        const std::string address(url);
        const auto result =
            reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        // Values above 32 mean success.
        return result > 32;
    }
};

} // namespace

// The real calls keep no state of their own, so one facade serves every
// window procedure on every thread, whether or not a message is being
// delivered.
TWin32Api* TWin32Api::Delivering()
{
    static TRealWin32Api api;
    return &api;
}

} // namespace Tarvex
