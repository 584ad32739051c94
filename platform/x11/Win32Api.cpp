#include "platform/x11/Win32Api.h"

#include "platform/ui/DeliveryScope.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Tarvex {

void TX11Win32Api::AddWindow(Win32::HWND window, TX11WindowRecord record) { m_windows[window] = std::move(record); }

void TX11Win32Api::RemoveWindow(Win32::HWND window)
{
    m_windows.erase(window);
    if (m_foreground == window)
        m_foreground = 0;
    std::erase_if(m_posted, [window](const TPosted& posted) { return posted.Window == window; });
}

TX11WindowRecord* TX11Win32Api::Find(Win32::HWND window)
{
    const auto found = m_windows.find(window);
    return found != m_windows.end() ? &found->second : nullptr;
}

Win32::LRESULT TX11Win32Api::SendMessage(
    Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam)
{
    const TX11WindowRecord* record = Find(window);
    if (record == nullptr || record->Procedure == nullptr)
        return 0;
    return CallWindowProcA(record->Procedure, window, message, wParam, lParam);
}

Win32::HWND TX11Win32Api::AddApplicationWindow(const std::string& title)
{
    TX11WindowRecord record;
    record.ClassName = "TarvexApp";
    record.Caption = title;
    record.Style = Win32::WS_POPUP | Win32::WS_CAPTION | Win32::WS_SYSMENU | Win32::WS_MINIMIZEBOX | Win32::WS_VISIBLE;
    AddWindow(ApplicationWindow, std::move(record));
    return ApplicationWindow;
}

void TX11Win32Api::SetCaption(Win32::HWND window, const std::string& caption)
{
    if (TX11WindowRecord* record = Find(window))
        record->Caption = caption;
}

void TX11Win32Api::SendToClass(const char* className, Win32::UINT message)
{
    std::vector<Win32::HWND> windows;
    for (const auto& [handle, record] : m_windows) {
        if (EqualsIgnoreCase(record.ClassName, className))
            windows.push_back(handle);
    }
    for (const Win32::HWND window : windows)
        SendMessage(window, message, 0, 0);
}

bool TX11Win32Api::DeliverPosted()
{
    if (m_posted.empty())
        return false;
    // Only what was posted before this turn: a procedure that posts again
    // waits for the next one.
    std::deque<TPosted> batch;
    batch.swap(m_posted);
    for (const TPosted& posted : batch)
        SendMessage(posted.Window, posted.Message, posted.WParam, posted.LParam);
    return true;
}

// Only the program's own windows have names to find; other programs'
// windows are reached by the handle they are given on the command line.
Win32::HWND TX11Win32Api::FindWindowA(const char* className, const char* windowName)
{
    for (const auto& [handle, record] : m_windows) {
        if (className != nullptr && !EqualsIgnoreCase(record.ClassName, className))
            continue;
        if (windowName != nullptr && record.Caption != windowName)
            continue;
        return handle;
    }
    return 0;
}

Win32::BOOL TX11Win32Api::ShowWindow(Win32::HWND window, int command)
{
    TX11WindowRecord* record = Find(window);
    if (record == nullptr)
        return 0;
    const bool wasVisible = (record->Style & Win32::WS_VISIBLE) != 0;
    const bool visible = command != Win32::SW_HIDE;
    record->Style = visible ? record->Style | Win32::WS_VISIBLE : record->Style & ~Win32::WS_VISIBLE;
    if (record->Window != nullptr)
        record->Window->FacadeShow(visible);
    return wasVisible ? 1 : 0;
}

Win32::BOOL TX11Win32Api::EnableWindow(Win32::HWND window, Win32::BOOL enable)
{
    TX11WindowRecord* record = Find(window);
    if (record == nullptr)
        return 0;
    const bool wasDisabled = (record->Style & Win32::WS_DISABLED) != 0;
    record->Style = enable != 0 ? record->Style & ~Win32::WS_DISABLED : record->Style | Win32::WS_DISABLED;
    if (record->Window != nullptr)
        record->Window->FacadeEnable(enable != 0);
    return wasDisabled ? 1 : 0;
}

Win32::BOOL TX11Win32Api::SetForegroundWindow(Win32::HWND window)
{
    TX11WindowRecord* record = Find(window);
    if (record == nullptr)
        return 0;
    m_foreground = window;
    if (record->Window != nullptr)
        record->Window->FacadeActivate();
    return 1;
}

Win32::BOOL TX11Win32Api::IsWindow(Win32::HWND window)
{
    if (window == 0)
        return 0;
    if (Find(window) != nullptr)
        return 1;
    return m_foreign != nullptr && m_foreign->Exists(window) ? 1 : 0;
}

Win32::LONG_PTR TX11Win32Api::GetWindowLongPtrA(Win32::HWND window, int index)
{
    if (const TX11WindowRecord* record = Find(window)) {
        switch (index) {
        case Win32::GWL_STYLE:
            return record->Style;
        case Win32::GWL_EXSTYLE:
            return record->ExStyle;
        case Win32::GWL_WNDPROC:
            return reinterpret_cast<Win32::LONG_PTR>(record->Procedure);
        default:
            return 0;
        }
    }
    // Another program's window: a child window that is shown or not.
    if (index == Win32::GWL_STYLE && m_foreign != nullptr && m_foreign->Exists(window))
        return m_foreign->Viewable(window) ? Win32::WS_VISIBLE : 0;
    return 0;
}

Win32::LONG_PTR TX11Win32Api::SetWindowLongPtrA(Win32::HWND window, int index, Win32::LONG_PTR value)
{
    TX11WindowRecord* record = Find(window);
    if (record == nullptr)
        return 0;
    switch (index) {
    case Win32::GWL_STYLE: {
        const Win32::LONG_PTR previous = std::exchange(record->Style, value);
        // The enabled bit is a state of the window too; the shown bit is
        // only recorded, as the system shows a window on ShowWindow alone.
        if (record->Window != nullptr && ((previous ^ value) & Win32::WS_DISABLED) != 0)
            record->Window->FacadeEnable((value & Win32::WS_DISABLED) == 0);
        return previous;
    }
    case Win32::GWL_EXSTYLE:
        return std::exchange(record->ExStyle, value);
    case Win32::GWL_WNDPROC:
        return reinterpret_cast<Win32::LONG_PTR>(
            std::exchange(record->Procedure, reinterpret_cast<Win32::WNDPROC>(value)));
    default:
        return 0;
    }
}

Win32::HWND TX11Win32Api::SetParent(Win32::HWND child, Win32::HWND parent)
{
    TX11WindowRecord* record = Find(child);
    if (record == nullptr || (parent != 0 && IsWindow(parent) == 0))
        return 0;
    if (record->Window != nullptr && !record->Window->FacadeReparent(parent))
        return 0;
    const Win32::HWND previous = std::exchange(record->Parent, parent);
    // The system answers the desktop's handle for a top-level window; ours
    // has none, and a non-zero answer is what says it went well.
    return previous != 0 ? previous : child;
}

Win32::LRESULT TX11Win32Api::CallWindowProcA(
    Win32::WNDPROC procedure, Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam)
{
    if (procedure == nullptr)
        return 0;
    const TDeliveryScope delivering(this);
    return procedure(window, message, wParam, lParam);
}

Win32::BOOL TX11Win32Api::PostMessageA(
    Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam)
{
    if (window == Win32::HWND_BROADCAST) {
        for (const auto& [handle, record] : m_windows) {
            if (record.Parent == 0)
                m_posted.push_back(TPosted { handle, message, wParam, lParam });
        }
        return 1;
    }
    if (Find(window) == nullptr)
        return 0;
    m_posted.push_back(TPosted { window, message, wParam, lParam });
    return 1;
}

Win32::BOOL TX11Win32Api::SetPropA(Win32::HWND window, const char* name, void* data)
{
    TX11WindowRecord* record = Find(window);
    if (record == nullptr || name == nullptr)
        return 0;
    record->Properties[name] = data;
    return 1;
}

void* TX11Win32Api::GetPropA(Win32::HWND window, const char* name)
{
    TX11WindowRecord* record = Find(window);
    if (record == nullptr || name == nullptr)
        return nullptr;
    const auto found = record->Properties.find(name);
    return found != record->Properties.end() ? found->second : nullptr;
}

void* TX11Win32Api::RemovePropA(Win32::HWND window, const char* name)
{
    TX11WindowRecord* record = Find(window);
    if (record == nullptr || name == nullptr)
        return nullptr;
    const auto found = record->Properties.find(name);
    if (found == record->Properties.end())
        return nullptr;
    void* data = found->second;
    record->Properties.erase(found);
    return data;
}

void TX11Win32Api::Sleep(std::uint32_t milliseconds)
{
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int TX11Win32Api::ShowCursor(Win32::BOOL show)
{
    const bool wasShown = CursorShown();
    m_cursorCount += show != 0 ? 1 : -1;
    if (CursorShown() != wasShown) {
        for (const auto& [handle, record] : m_windows) {
            if (record.Window != nullptr)
                record.Window->FacadeCursor(CursorShown());
        }
    }
    return m_cursorCount;
}

// The screen-saver-running flag is only recorded: X has no secure attention
// keys for a saver to switch off.
Win32::BOOL TX11Win32Api::SystemParametersInfoA(Win32::UINT action, Win32::UINT param, void* value, Win32::UINT)
{
    if (action != Win32::SPI_SETSCREENSAVERRUNNING)
        return 0;
    if (value != nullptr)
        *static_cast<std::uint32_t*>(value) = m_screenSaverRunning ? 1 : 0;
    m_screenSaverRunning = param != 0;
    return 1;
}

Win32::UINT TX11Win32Api::GetSystemDirectoryA(char*, Win32::UINT) { return 0; }
Win32::HMODULE TX11Win32Api::LoadLibraryA(const char*) { return 0; }
Win32::FARPROC TX11Win32Api::GetProcAddress(Win32::HMODULE, const char*) { return 0; }
Win32::BOOL TX11Win32Api::FreeLibrary(Win32::HMODULE) { return 0; }
Win32::BOOL TX11Win32Api::CallVerifyScreenSavePwd(Win32::FARPROC, Win32::HWND) { return 1; }
std::uint32_t TX11Win32Api::CallPwdChangePasswordA(
    Win32::FARPROC, const char*, Win32::HWND, std::uint32_t, std::uint32_t)
{
    return 0;
}

// xdg-open started straight from here with the address as its one
// argument, never through a shell. It runs in a grandchild, so that nothing
// waits for it and no child is left unreaped.
bool TX11Win32Api::OpenUrl(std::string_view url)
{
    if (url.empty() || url.front() == '-')
        return false;
    const std::string address(url);
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        if (fork() == 0) {
            char program[] = "xdg-open";
            char* const arguments[] = { program, const_cast<char*>(address.c_str()), nullptr };
            execvp(program, arguments);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace Tarvex
