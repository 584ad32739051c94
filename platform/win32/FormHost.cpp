#include "platform/win32/FormHost.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/win32/FormWindow.h"
#include "platform/win32/FormWindowStyle.h"
#include "platform/win32/Screen.h"

#include <stdexcept>

namespace Tarvex {

namespace {

HWND Window(Win32::HWND window) { return reinterpret_cast<HWND>(window); }

// Registered once per host. A class that some other host of this
// program registered already is used as it is, and left to that host.
TWindowClass RegisterWindowClass(const char* name, WNDPROC procedure, UINT extraStyle = 0)
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW | extraStyle;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    // The program's icon, when it has one; the system's otherwise.
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    return TWindowClass(RegisterClassExA(&windowClass));
}

constexpr const char* HostProperty = "TarvexFormHost";

} // namespace

// The application's window is never where the user works, so being told it
// is active does not make it take the focus: the full-screen guard tells
// every window so, and the default answer (take the focus) would take it
// from the form, whose guard takes it back, and so on. A worker's hand-off
// that came while a window event was handled arrives here as a message, in
// whatever loop the thread is in then.
LRESULT CALLBACK TWin32FormHost::ApplicationWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ACTIVATE)
        return 0;
    if (message == HandOffMessage) {
        if (auto* host = static_cast<TWin32FormHost*>(GetPropA(window, HostProperty)))
            host->RunHandOffs();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TWin32FormHost::TWin32FormHost()
    // A form's window keeps a DC of its own: its surface goes on the screen
    // every frame, and handing a shared DC back resets it each time (under
    // Wine that reselects the default font, which asks X for its defaults).
    : m_formClass(RegisterWindowClass(TWin32FormWindow::ClassName, &TWin32FormWindow::Procedure, CS_OWNDC))
    , m_applicationClass(RegisterWindowClass(ApplicationClassName, &TWin32FormHost::ApplicationWindowProc))
    , m_handOffQueued(CreateEventA(nullptr, FALSE, FALSE, nullptr))
{
    if (!m_handOffQueued)
        throw std::runtime_error("The system could not make an event for the message loop.");
}

// The forms and the application are gone by now (the platform outlives
// them); whatever window is left goes before its class.
TWin32FormHost::~TWin32FormHost()
{
    m_forms.Clear();
    m_handOffTarget.store(nullptr);
    m_applicationWindow.reset();
}

TWindowHandle TWin32FormHost::CreateFormWindow(TForm& form)
{
    // Owned by the application's window, whose taskbar button is the
    // program's only one.
    const TWin32FormWindow& window =
        m_forms.Create(form, [&] { return std::make_unique<TWin32FormWindow>(form, m_applicationWindow.get()); });
    return reinterpret_cast<TWindowHandle>(window.Handle());
}

void TWin32FormHost::DestroyFormWindow(TForm& form) { m_forms.Destroy(form); }

void TWin32FormHost::ShowFormWindow(TForm& form, bool visible) { m_forms.Show(form, visible); }

TSize TWin32FormHost::FrameExtent(TFormBorderStyle style) const
{
    const TFormWindowStyle frame = BorderWindowStyle(style);
    RECT rect {};
    AdjustWindowRectEx(&rect, frame.Style, FALSE, frame.ExStyle);
    return TSize { rect.right - rect.left, rect.bottom - rect.top };
}

// The system maximises a framed window over the work area with its sizing
// border just beyond it on every side, so the client area is the work area
// less the caption, on the primary monitor. A borderless form covers the
// whole desktop, every monitor (the virtual screen). The window says
// where it really went once it is shown (TWin32FormWindow follows it).
TRect TWin32FormHost::MaximizedBounds(TFormBorderStyle style) const
{
    if (style == TFormBorderStyle::bsNone)
        return VirtualScreenRect();
    RECT work {};
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        work = RECT { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    const int border = FrameExtent(style).Width / 2;
    return TRect { work.left - border, work.top - border, work.right + border, work.bottom + border };
}

// Visible, so that it carries the taskbar button for the forms it owns, and
// without a size, so that nothing of it is seen; its caption is the title,
// by which the screen-saver host finds it (and hides it when full screen).
Win32::HWND TWin32FormHost::CreateApplicationWindow(const std::string& title)
{
    m_applicationTitle = title;
    m_applicationWindow.reset(CreateWindowExA(0, ApplicationClassName, title.c_str(),
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, 0, 0, 0, 0, nullptr, nullptr,
        GetModuleHandleA(nullptr), nullptr));
    SetPropA(m_applicationWindow.get(), HostProperty, this);
    m_handOffTarget.store(m_applicationWindow.get());
    return reinterpret_cast<Win32::HWND>(m_applicationWindow.get());
}

void TWin32FormHost::SetApplicationTitle(Win32::HWND window, const std::string& title)
{
    if (Window(window) == m_applicationWindow.get())
        m_applicationTitle = title;
    SetWindowTextA(Window(window), title.c_str());
}

void TWin32FormHost::DestroyApplicationWindow(Win32::HWND window)
{
    if (Window(window) == m_applicationWindow.get()) {
        m_handOffTarget.store(nullptr);
        m_applicationWindow.reset();
    } else
        DestroyWindow(Window(window));
}

bool TWin32FormHost::DispatchEvents()
{
    bool dispatched = false;
    MSG message {};
    // After a wait that the worker's wake-up ended, the queue waits for the
    // next turn: the next wait returns at once for anything in it. Under
    // Wine each look at an empty queue is a request to the wine server, and
    // a frame needs none. The wake-up wins over input that comes with it,
    // so with frames back to back (no pause between them) the queue is
    // still looked at every LookAtLeastEveryMs.
    const ULONGLONG now = GetTickCount64();
    const bool look = std::exchange(m_lookAtQueue, true) || now - m_lastLook >= LookAtLeastEveryMs;
    if (look)
        m_lastLook = now;
    while (look && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        dispatched = true;
        // The program ends through its main form, never through a quit
        // message; one that some other program posts has nothing to end.
        if (message.message == WM_QUIT)
            continue;
        // It only runs hand-offs, so it is no event in which a loop of the
        // system could start.
        if (message.message == HandOffMessage && message.hwnd == m_applicationWindow.get()) {
            DispatchMessageA(&message);
            continue;
        }
        const THandOffBell::TEventScope handling(m_bell.get());
        if (TWin32FormWindow* window = TWin32FormWindow::Containing(message.hwnd)) {
            if (window->PreTranslate(message))
                continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // The frames drawn since the last turn go on the screen last. Under Wine
    // the worker's wake-up is a request to the wine server, whose answer the
    // worker waits for; woken by it, this thread may run on the server's
    // processor and hold the answer back until it stops or gives way. A
    // look at the queue stops it, and without one it gives way, so that the
    // worker goes to sleep while the frame is copied to the window, not
    // after.
    if (!look)
        SwitchToThread();
    PresentDamage();
    return dispatched;
}

void TWin32FormHost::PresentDamage()
{
    m_forms.ForEach([](TWin32FormWindow& window) { window.PresentDamage(); });
}

// Inside a loop of the system nothing else puts the frames on the screen.
void TWin32FormHost::RunHandOffs()
{
    if (m_bell == nullptr)
        return;
    if (m_bell->Answer() > 0)
        PresentDamage();
}

void TWin32FormHost::WaitForEvents(TMainThreadQueue& handOffs, int timeoutMs)
{
    if (handOffs.WaitForWork(0))
        return;
    // Messages already in the queue count too, not only those that came
    // since the last look, so that none waits on a turn that did not look.
    // The event may still be set from a hand-off that this thread found
    // before it got here; that costs one extra turn.
    const HANDLE queued = m_handOffQueued.get();
    m_lookAtQueue = MsgWaitForMultipleObjectsEx(1, &queued, timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs),
                        QS_ALLINPUT, MWMO_INPUTAVAILABLE)
        != WAIT_OBJECT_0;
}

void TWin32FormHost::ServeHandOffs(TMainThreadQueue& handOffs)
{
    m_bell = std::make_unique<THandOffBell>(handOffs, [this] {
        if (const HWND target = m_handOffTarget.load())
            PostMessageA(target, HandOffMessage, 0, 0);
    });
    const HANDLE queued = m_handOffQueued.get();
    handOffs.SetWakeHook([queued, bell = m_bell.get()] {
        SetEvent(queued);
        bell->Ring();
    });
}

} // namespace Tarvex
