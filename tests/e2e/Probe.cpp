// Reads and drives windows from inside the Wine session for scripts/wine-e2e.
// The X server sees only Wine's frames; what Windows itself holds about a
// window (its styles, its parent, whether it is enabled) is read here, and
// printed as key=value lines for the scenario scripts.
//
//   e2e_probe window CAPTION [SECONDS]   facts about a top-level window,
//                                        waiting up to SECONDS for it to show
//                                        (and the screen, the whole desktop
//                                        and the number of monitors)
//   e2e_probe control CAPTION TEXT       the screen rectangle of a control
//   e2e_probe desktop                    the whole desktop and the monitors
//   e2e_probe close CAPTION              asks a window to close (WM_CLOSE)
//   e2e_probe font NAME                  whether a font family is installed
//   e2e_probe host CAPTION X Y W H       owns a window until told otherwise;
//                                        answers "self", "children",
//                                        "child" (makes one) and "destroy"
//                                        read from standard input
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <string>
#include <thread>

namespace {

constexpr UINT HostDestroy = WM_APP + 1;
constexpr UINT HostMakeChild = WM_APP + 2;

std::string TextOf(HWND window)
{
    char buffer[256] {};
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

DWORD StyleOf(HWND window, int index) { return static_cast<DWORD>(GetWindowLongPtrA(window, index)); }

// The whole report goes out at once: the scripts read it line by line while
// the window may be changing.
void PrintFacts(HWND window)
{
    RECT outer {};
    GetWindowRect(window, &outer);
    RECT client {};
    GetClientRect(window, &client);
    POINT clientOrigin {};
    ClientToScreen(window, &clientOrigin);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    std::printf("hwnd=%llu\npid=%lu\nstyle=0x%08lx\nexstyle=0x%08lx\nvisible=%d\nenabled=%d\nzoomed=%d\n"
                "rect=%ld %ld %ld %ld\nclient=%ld %ld\nclient_origin=%ld %ld\nscreen=%d %d\n"
                "desktop=%d %d %d %d\nmonitors=%d\nowner=%llu\nforeground=%d\n",
        static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)), process, StyleOf(window, GWL_STYLE),
        StyleOf(window, GWL_EXSTYLE), IsWindowVisible(window) ? 1 : 0, IsWindowEnabled(window) ? 1 : 0,
        IsZoomed(window) ? 1 : 0, outer.left, outer.top, outer.right, outer.bottom, client.right, client.bottom,
        clientOrigin.x, clientOrigin.y, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
        GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
        GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
        GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN), GetSystemMetrics(SM_CMONITORS),
        static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(GetWindow(window, GW_OWNER))),
        GetForegroundWindow() == window ? 1 : 0);
    std::fflush(stdout);
}

BOOL CALLBACK PrintMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM)
{
    MONITORINFO info {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(monitor, &info))
        std::printf("monitor=%ld %ld %ld %ld%s\n", info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right,
            info.rcMonitor.bottom, (info.dwFlags & MONITORINFOF_PRIMARY) != 0 ? " primary" : "");
    return TRUE;
}

int Desktop()
{
    // Under Wine the first look at the desktop window brings the desktop up,
    // and with it Wine's record of the monitors as they are now.
    GetDesktopWindow();
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    std::printf("desktop=%d %d %d %d\nmonitors=%d\n", left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
        top + GetSystemMetrics(SM_CYVIRTUALSCREEN), GetSystemMetrics(SM_CMONITORS));
    EnumDisplayMonitors(nullptr, nullptr, PrintMonitor, 0);
    std::fflush(stdout);
    return 0;
}

int Window(const char* caption, double seconds)
{
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    for (;;) {
        const HWND window = FindWindowA(nullptr, caption);
        if (window != nullptr && IsWindowVisible(window)) {
            PrintFacts(window);
            return 0;
        }
        if (GetTickCount64() >= deadline)
            return 1;
        Sleep(100);
    }
}

struct TControlSearch {
    const char* Text;
    HWND Found { nullptr };
};

BOOL CALLBACK MatchControl(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<TControlSearch*>(data);
    if (TextOf(window) != search.Text || !IsWindowVisible(window))
        return TRUE;
    search.Found = window;
    return FALSE;
}

int Control(const char* caption, const char* text)
{
    const HWND window = FindWindowA(nullptr, caption);
    if (window == nullptr)
        return 1;
    TControlSearch search { text };
    EnumChildWindows(window, MatchControl, reinterpret_cast<LPARAM>(&search));
    if (search.Found == nullptr)
        return 1;
    RECT rect {};
    GetWindowRect(search.Found, &rect);
    std::printf("rect=%ld %ld %ld %ld\ncentre=%ld %ld\n", rect.left, rect.top, rect.right, rect.bottom,
        (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    return 0;
}

int Close(const char* caption)
{
    const HWND window = FindWindowA(nullptr, caption);
    return window != nullptr && PostMessageA(window, WM_CLOSE, 0, 0) ? 0 : 1;
}

int CALLBACK FoundFamily(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

int Font(const char* name)
{
    LOGFONTA wanted {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(wanted.lfFaceName, name, LF_FACESIZE);
    bool found = false;
    const HDC dc = CreateCompatibleDC(nullptr);
    EnumFontFamiliesExA(dc, &wanted, FoundFamily, reinterpret_cast<LPARAM>(&found), 0);
    DeleteDC(dc);
    std::printf("installed=%d\n", found ? 1 : 0);
    return 0;
}

// Each direct child as one line, placed in its parent's client area, so that
// a window another process put into ours can be checked without pixels
// (Wine does not paint such children).
BOOL CALLBACK PrintChild(HWND child, LPARAM parentData)
{
    const auto parent = reinterpret_cast<HWND>(parentData);
    if (GetParent(child) != parent)
        return TRUE;
    RECT rect {};
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    DWORD process = 0;
    GetWindowThreadProcessId(child, &process);
    std::printf("child pid=%lu rect=%ld,%ld,%ld,%ld visible=%d enabled=%d style=0x%08lx exstyle=0x%08lx\n", process,
        rect.left, rect.top, rect.right, rect.bottom, IsWindowVisible(child) ? 1 : 0, IsWindowEnabled(child) ? 1 : 0,
        StyleOf(child, GWL_STYLE), StyleOf(child, GWL_EXSTYLE));
    return TRUE;
}

LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case HostDestroy:
        DestroyWindow(window);
        return 0;
    // Made on the window's own thread, which answers the messages it gets.
    case HostMakeChild:
        return reinterpret_cast<LRESULT>(CreateWindowExA(
            0, "STATIC", "", WS_CHILD | WS_VISIBLE, 8, 8, 64, 48, window, nullptr, GetModuleHandleA(nullptr), nullptr));
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Commands come on another thread so the window keeps answering the
// messages other processes send it (EnableWindow, SetParent) meanwhile.
// Every answer ends with "end", so the script knows when it has all of it.
void ServeCommands(HWND window)
{
    std::string command;
    while (std::getline(std::cin, command)) {
        if (!command.empty() && command.back() == '\r')
            command.pop_back();
        if (command == "self") {
            PrintFacts(window);
        } else if (command == "children") {
            EnumChildWindows(window, PrintChild, reinterpret_cast<LPARAM>(window));
        } else if (command == "child") {
            const LRESULT child = SendMessageA(window, HostMakeChild, 0, 0);
            std::printf("child=%llu\n", static_cast<unsigned long long>(child));
        } else if (command == "destroy") {
            break;
        } else {
            std::printf("unknown=%s\n", command.c_str());
        }
        std::printf("end\n");
        std::fflush(stdout);
    }
    PostMessageA(window, HostDestroy, 0, 0);
}

int Host(const char* caption, int x, int y, int width, int height)
{
    WNDCLASSA windowClass {};
    windowClass.lpfnWndProc = HostProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = "TarvexE2EHost";
    if (RegisterClassA(&windowClass) == 0)
        return 1;
    const HWND window = CreateWindowExA(0, windowClass.lpszClassName, caption, WS_OVERLAPPEDWINDOW, x, y, width, height,
        nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr)
        return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    std::printf("hwnd=%llu\nend\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    std::fflush(stdout);

    std::thread commands(ServeCommands, window);
    MSG message {};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    commands.join();
    std::printf("destroyed\n");
    std::fflush(stdout);
    return 0;
}

int Usage()
{
    std::fprintf(stderr,
        "usage: e2e_probe window CAPTION [SECONDS] | control CAPTION TEXT | desktop | close CAPTION | font NAME"
        " | host CAPTION X Y W H\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Lines end in a bare newline: the scripts pass what they read on as
    // command-line arguments, where a carriage return would spoil a number.
    _setmode(_fileno(stdout), _O_BINARY);
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "window" && (argc == 3 || argc == 4))
        return Window(argv[2], argc == 4 ? std::atof(argv[3]) : 0);
    if (command == "desktop" && argc == 2)
        return Desktop();
    if (command == "control" && argc == 4)
        return Control(argv[2], argv[3]);
    if (command == "close" && argc == 3)
        return Close(argv[2]);
    if (command == "font" && argc == 3)
        return Font(argv[2]);
    if (command == "host" && argc == 7)
        return Host(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
    return Usage();
}
