/*
 * Answers the program's Win32 calls on an X display. Calls about windows go to m_records, where a
 * window is known from AddWindow until RemoveWindow. A message sent with SendMessage goes to the
 * records at once, while those queued in m_posted wait for a call of DeliverPosted, which sends
 * them on the same way. Sleeping and opening links use the system directly, and the library and
 * password calls give constants.
 */
#include "platform/x11/Win32Api.h"

#include "platform/core/AsciiText.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Tarvex {

void TX11Win32Api::AddWindow(Win32::HWND window, TX11WindowRecord record) { m_records.Add(window, std::move(record)); }

void TX11Win32Api::RemoveWindow(Win32::HWND window)
{
    m_records.Remove(window);
    // X reuses window ids: what was posted to this one is not for the next.
    std::erase_if(m_posted, [window](const TWindowMessage& posted) { return posted.Window == window; });
}

TX11WindowRecord* TX11Win32Api::Find(Win32::HWND window) { return m_records.Find(window); }

Win32::LRESULT TX11Win32Api::SendMessage(
    Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam)
{
    return m_records.SendMessage(window, message, wParam, lParam);
}

Win32::HWND TX11Win32Api::AddApplicationWindow(const std::string& title)
{
    // Only a record is made here, under the fixed handle ApplicationWindow, so that the calls that
    // look windows up by handle, class or caption have something to work on.
    TX11WindowRecord record;
    record.ClassName = "TarvexApp";
    record.Caption = title;
    record.Style = Win32::WS_POPUP | Win32::WS_CAPTION | Win32::WS_SYSMENU | Win32::WS_MINIMIZEBOX | Win32::WS_VISIBLE;
    AddWindow(ApplicationWindow, std::move(record));
    return ApplicationWindow;
}

void TX11Win32Api::SetCaption(Win32::HWND window, const std::string& caption)
{
    // A handle without a record is passed over.
    if (TX11WindowRecord* record = Find(window))
        record->Caption = caption;
}

void TX11Win32Api::SendToClass(const char* className, Win32::UINT message)
{
    // The handles are gathered before anything is sent: a window's procedure may add or remove
    // windows, which must not happen while the records are being walked.
    std::vector<Win32::HWND> windows;
    for (const auto& [handle, record] : m_records.All()) {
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
    std::deque<TWindowMessage> batch;
    // The swap leaves m_posted empty, so new messages gather there while the batch is walked.
    batch.swap(m_posted);
    for (const TWindowMessage& posted : batch) {
        if (posted.Window != Win32::HWND_BROADCAST) {
            SendMessage(posted.Window, posted.Message, posted.WParam, posted.LParam);
            continue;
        }
        // A broadcast goes to the windows that are top-level when it is delivered, not when it was
        // posted.
        for (const Win32::HWND window : m_records.TopLevel())
            SendMessage(window, posted.Message, posted.WParam, posted.LParam);
    }
    // True means a batch was taken, even if its procedures have queued more in the meantime.
    return true;
}

// Only the program's own windows have names to find; other programs'
// windows are reached by the handle they are given on the command line.
Win32::HWND TX11Win32Api::FindWindowA(const char* className, const char* windowName)
{
    return m_records.FindWindowA(className, windowName);
}

Win32::BOOL TX11Win32Api::ShowWindow(Win32::HWND window, int command) { return m_records.ShowWindow(window, command); }

Win32::BOOL TX11Win32Api::EnableWindow(Win32::HWND window, Win32::BOOL enable)
{
    return m_records.EnableWindow(window, enable);
}

Win32::BOOL TX11Win32Api::SetForegroundWindow(Win32::HWND window) { return m_records.SetForegroundWindow(window); }
Win32::BOOL TX11Win32Api::IsWindow(Win32::HWND window) { return m_records.IsWindow(window); }

Win32::LONG_PTR TX11Win32Api::GetWindowLongPtrA(Win32::HWND window, int index)
{
    return m_records.GetWindowLongPtrA(window, index);
}

Win32::LONG_PTR TX11Win32Api::SetWindowLongPtrA(Win32::HWND window, int index, Win32::LONG_PTR value)
{
    return m_records.SetWindowLongPtrA(window, index, value);
}

Win32::HWND TX11Win32Api::SetParent(Win32::HWND child, Win32::HWND parent) { return m_records.SetParent(child, parent); }

Win32::HWND TX11Win32Api::GetAncestor(Win32::HWND window, Win32::UINT flags)
{
    return m_records.GetAncestor(window, flags);
}

Win32::LRESULT TX11Win32Api::CallWindowProcA(
    Win32::WNDPROC procedure, Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam)
{
    return m_records.CallWindowProcA(procedure, window, message, wParam, lParam);
}

Win32::BOOL TX11Win32Api::PostMessageA(
    Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam)
{
    return m_records.PostMessageA(window, message, wParam, lParam);
}

Win32::BOOL TX11Win32Api::SetPropA(Win32::HWND window, const char* name, void* data)
{
    return m_records.SetPropA(window, name, data);
}

void* TX11Win32Api::GetPropA(Win32::HWND window, const char* name) { return m_records.GetPropA(window, name); }
void* TX11Win32Api::RemovePropA(Win32::HWND window, const char* name) { return m_records.RemovePropA(window, name); }

void TX11Win32Api::Sleep(std::uint32_t milliseconds)
{
    // As in Win32, zero gives up the rest of the time slice instead of waiting.
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int TX11Win32Api::ShowCursor(Win32::BOOL show) { return m_records.ShowCursor(show); }

// The screen-saver-running flag is only recorded: X has no secure attention
// keys for a saver to switch off.
Win32::BOOL TX11Win32Api::SystemParametersInfoA(Win32::UINT action, Win32::UINT param, void* value, Win32::UINT)
{
    if (action != Win32::SPI_SETSCREENSAVERRUNNING)
        return 0;
    // The old flag is written out before the new one is stored. With the flag off, a call with
    // param 1 puts 0 in value and turns it on; a following call with param 0 puts 1 there and
    // turns it off.
    if (value != nullptr)
        *static_cast<std::uint32_t*>(value) = m_screenSaverRunning ? 1 : 0;
    m_screenSaverRunning = param != 0;
    return 1;
}

// Zero is Win32's failure result here and in the three calls below, so a caller that checks it
// goes on without a directory, a module or a procedure.
Win32::UINT TX11Win32Api::GetSystemDirectoryA(char*, Win32::UINT) { return 0; }
Win32::HMODULE TX11Win32Api::LoadLibraryA(const char*) { return 0; }
Win32::FARPROC TX11Win32Api::GetProcAddress(Win32::HMODULE, const char*) { return 0; }
Win32::BOOL TX11Win32Api::FreeLibrary(Win32::HMODULE) { return 0; }
// Neither argument is read: nonzero, a passed check, is the answer where there is no password
// service to ask.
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
    // xdg-open would take an address that starts with a dash for an option.
    if (url.empty() || url.front() == '-')
        return false;
    // A view need not end in a null character, which execvp's arguments must; the copy is made
    // before the fork, so both children have it.
    const std::string address(url);
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        if (fork() == 0) {
            char program[] = "xdg-open";
            char* const arguments[] = { program, const_cast<char*>(address.c_str()), nullptr };
            execvp(program, arguments);
            // Reached only when execvp fails. _exit ends the process without running the exit
            // handlers or flushing the stream buffers copied from the program.
            _exit(127);
        }
        // The first child ends at once, which leaves xdg-open to be reaped by the system and keeps
        // the wait below short.
        _exit(0);
    }
    int status = 0;
    // A signal can interrupt the wait, which is then taken up again so that the child is still
    // reaped.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    // True says that the first child ended normally with 0; how xdg-open fares, the 127 above
    // included, is not known here.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace Tarvex
