#pragma once

// The in-memory window system of the headless backend. It implements:
//   TWin32Api  - windows with handles, captions, classes, styles, parents,
//                owners, procedures and properties; the foreground window;
//                posted and broadcast messages; the cursor display count;
//                the screen-saver-running flag; the system directory and
//                the fake password libraries placed in it; the URL opener.
//   TFormHost  - the forms' windows, owned by the application's window,
//                and frame sizes.
//   TApplicationHost - the application's window, and the event loop's
//                dispatch and wait.
// and, for tests: windows of other programs, messages sent straight to a
// window procedure, input queued for forms, and a log of every call.
//
// Like the system's own windows it belongs to one thread, the main thread.
// While it calls a window procedure (a message sent or dispatched, or
// CallWindowProcA), TWin32Api::Delivering() on that thread gives it.

#include "platform/core/HandOffBell.h"
#include "platform/core/Win32Api.h"
#include "platform/headless/Libraries.h"
#include "platform/ui/ApplicationHost.h"
#include "platform/ui/Events.h"
#include "platform/ui/Form.h"
#include "platform/ui/WindowRecords.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Tarvex {

class TScreen;

using THeadlessWindow = TWindowRecord;

// A window of another program, made by a test.
struct THeadlessWindowSpec {
    std::string Caption;
    std::string ClassName { "TarvexOther" };
    Win32::LONG_PTR Style { Win32::WS_VISIBLE };
    Win32::LONG_PTR ExStyle { 0 };
    Win32::HWND Parent { 0 };
    Win32::HWND Owner { 0 }; // of a top-level window
};

using THeadlessMessage = TWindowMessage;

class THeadlessWindowSystem final : public TWin32Api, public TFormHost, public TApplicationHost {
public:
    // Class names of the windows this backend makes for the program.
    static constexpr std::string_view FormClassName = FormWindowClass;
    static constexpr std::string_view ApplicationClassName = "TarvexApp";
    // The property through which a form window's procedure finds its form.
    static constexpr std::string_view FormProperty = FormWindowProperty;
    static constexpr std::string_view DefaultSystemDirectory = "C:\\WINDOWS\\system32";
    // Posted to the application's window for a hand-off queued while a
    // window event is handled; its procedure runs the hand-offs.
    static constexpr Win32::UINT HandOffMessage = Win32::WM_APP;

    explicit THeadlessWindowSystem(const TScreen& screen)
        : m_screen(screen)
    {
    }
    THeadlessWindowSystem(const THeadlessWindowSystem&) = delete;
    THeadlessWindowSystem& operator=(const THeadlessWindowSystem&) = delete;

    // TWin32Api.
    Win32::HWND FindWindowA(const char* className, const char* windowName) override;
    Win32::BOOL ShowWindow(Win32::HWND window, int command) override;
    Win32::BOOL EnableWindow(Win32::HWND window, Win32::BOOL enable) override;
    Win32::BOOL SetForegroundWindow(Win32::HWND window) override;
    Win32::HWND GetForegroundWindow() override;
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

    // TFormHost. Frames are those of the system's classic metrics at 96
    // dots per inch: no frame for bsNone; a 3-pixel fixed frame and a
    // 23-pixel caption (6 by 29 in all) for bsSingle, bsDialog and
    // bsToolWindow; an 8-pixel sizing frame and the caption (16 by 39) for
    // bsSizeable and bsSizeToolWin. A maximised form covers the screen (its
    // Bounds, the whole desktop, origin included), its frame included.
    TWindowHandle CreateFormWindow(TForm& form) override;
    void DestroyFormWindow(TForm& form) override;
    TSize FrameExtent(TFormBorderStyle style) const override;
    void ShowFormWindow(TForm& form, bool visible) override;
    TRect MaximizedBounds(TFormBorderStyle style) const override;
    // Forms are at the screen's density, as the system's own controls are.
    int PixelsPerInch() const override;

    // TApplicationHost.
    Win32::HWND CreateApplicationWindow(const std::string& title) override;
    void SetApplicationTitle(Win32::HWND window, const std::string& title) override;
    void DestroyApplicationWindow(Win32::HWND window) override;
    bool DispatchEvents() override;
    void WaitForEvents(TMainThreadQueue& handOffs, int timeoutMs) override;

    // Makes the hand-offs of workers reach the main thread in any loop that
    // dispatches this system's events, as HandOffMessage when one is queued
    // while an event is handled (see THandOffBell). The queue's workers must
    // be gone before the system is.
    void ServeHandOffs(TMainThreadQueue& handOffs);

    // Windows of other programs: made and destroyed by the test, not logged.
    // Destroying a window destroys its children too.
    Win32::HWND AddWindow(THeadlessWindowSpec shape);
    void DestroyWindow(Win32::HWND window);
    // A live window as it is now (a form window's caption is its form's),
    // or nothing for a handle that is not a window.
    std::optional<THeadlessWindow> Window(Win32::HWND window) const;
    // The window made for a form, or 0.
    Win32::HWND FormWindow(const TForm& form) const;
    // The windows the system's taskbar and task switcher show a button for:
    // visible top-level windows that are marked as application windows, or
    // that have no owner and are not tool windows.
    std::vector<Win32::HWND> TaskbarButtons() const;
    Win32::HWND Foreground() const { return m_records.GetForegroundWindow(); }

    // Calls the window's procedure at once, as the system does for a sent
    // message; 0 for a handle that is not a window.
    Win32::LRESULT SendMessage(Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam);
    // Queues the system's own messages to a window: activation and system
    // commands, delivered by DispatchEvents (not logged as the program's).
    void Activate(Win32::HWND window, Win32::WPARAM wParam, Win32::LPARAM otherWindow = 0);
    void SysCommand(Win32::HWND window, Win32::WPARAM wParam);
    // The desktop changed (the test has set the screen's new bounds): every
    // top-level window is told, as Windows tells them with WM_DISPLAYCHANGE,
    // and a maximised form covers the new desktop.
    void DisplayChange();
    // Input for a form, queued and delivered by DispatchEvents to the form's
    // Input methods. The system gives no input to a window that is gone,
    // hidden or disabled (itself or a parent), so such input is dropped.
    void MouseMove(TForm& form, int x, int y, TShiftState shift = 0);
    void MouseDown(TForm& form, TMouseButton button, int x, int y, TShiftState shift = 0);
    void MouseUp(TForm& form, TMouseButton button, int x, int y, TShiftState shift = 0);
    void KeyDown(TForm& form, std::uint16_t key, TShiftState shift = 0);
    void KeyPress(TForm& form, char key);
    bool EventsWaiting() const { return !m_queue.empty(); }
    int DroppedInputCount() const { return m_droppedInput; }

    // System state.
    int CursorCount() const { return m_records.CursorCount(); }
    bool ScreenSaverRunning() const { return m_screenSaverRunning; }
    void SetScreenSaverRunning(bool running) { m_screenSaverRunning = running; }
    // An empty directory makes GetSystemDirectoryA fail.
    void SetSystemDirectory(std::string directory) { m_systemDirectory = std::move(directory); }
    const std::string& SystemDirectory() const { return m_systemDirectory; }
    // Places a library at a full path, e.g. SystemDirectory() + "\\PASSWORD.CPL".
    TFakeLibrary& AddLibrary(std::string path) { return m_libraries.Add(std::move(path)); }
    TFakeLibrary* Library(std::string_view path) const { return m_libraries.Find(path); }

    // Records. The call log holds one line per call of the program, in the
    // shape "ShowWindow(0x10012, 0)": handles, messages and styles in hex,
    // counts and switches in decimal, texts quoted; the form host's calls
    // that make a window end in " = " and its handle. Queries of the form
    // host and the event loop's turns are not logged.
    const std::vector<std::string>& CallLog() const { return m_callLog; }
    void ClearCallLog() { m_callLog.clear(); }
    // Every PostMessageA of the program, taken or refused.
    const std::vector<THeadlessMessage>& PostedMessages() const { return m_posted; }
    // Every message handed to a window procedure by the system, sent or
    // dispatched, in order (a broadcast once per window it reached).
    const std::vector<THeadlessMessage>& DeliveredMessages() const { return m_delivered; }
    const std::vector<std::string>& OpenedUrls() const { return m_openedUrls; }

private:
    enum class TInputKind { MouseMove, MouseDown, MouseUp, KeyDown, KeyPress };
    struct TInput {
        Win32::HWND Window { 0 };
        TInputKind Kind { TInputKind::MouseMove };
        TMouseButton Button { TMouseButton::mbLeft };
        TShiftState Shift { 0 };
        int X { 0 };
        int Y { 0 };
        std::uint16_t Key { 0 };
        char Char { 0 };
    };
    using TEvent = std::variant<THeadlessMessage, TInput>;

    static Win32::LRESULT FormWindowProc(
        Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam);
    static Win32::LRESULT DefaultWindowProc(
        Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam);
    static Win32::LRESULT ApplicationWindowProc(
        Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam);

    THeadlessWindow* Find(Win32::HWND window) { return m_records.Find(window); }
    const THeadlessWindow* Find(Win32::HWND window) const { return m_records.Find(window); }
    Win32::HWND Make(THeadlessWindow window);
    void Destroy(Win32::HWND window);
    bool TakesInput(Win32::HWND window) const;
    void QueueInput(TForm& form, TInput input);
    Win32::LRESULT Deliver(Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam);
    void Dispatch(const THeadlessMessage& message);
    void Dispatch(const TInput& input);
    void Log(std::string line) { m_callLog.push_back(std::move(line)); }

    const TScreen& m_screen;
    TWindowRecords m_records { *this, nullptr,
        [this](const THeadlessMessage& posted) { m_queue.emplace_back(posted); } };
    // Handles are even numbers from here up, so never 0 and never the
    // broadcast handle, and never reused.
    Win32::HWND m_nextHandle { 0x10010 };
    // The application's window, which owns the forms' windows.
    Win32::HWND m_applicationWindow { 0 };
    std::deque<TEvent> m_queue;
    int m_droppedInput { 0 };
    bool m_screenSaverRunning { false };
    std::string m_systemDirectory { DefaultSystemDirectory };
    THeadlessLibraries m_libraries;
    std::vector<std::string> m_callLog;
    std::vector<THeadlessMessage> m_posted;
    std::vector<THeadlessMessage> m_delivered;
    std::vector<std::string> m_openedUrls;
    std::unique_ptr<THandOffBell> m_bell;
};

} // namespace Tarvex
