/*
 * Takes a snapshot of what the process is using: memory, windows and GDI and user objects. The
 * window count comes from enumeration callbacks that share one TWindowCount, passed through their
 * LPARAM. The room left for GDI objects is found by using it up and giving it back.
 */
#include "platform/core/ProcessResources.h"

#include "platform/win32/WinApi.h"

#include <psapi.h>

#include <vector>

namespace Tarvex {

namespace {

int CountGdiObjectsLeft()
{
    std::vector<HRGN> made;
    made.reserve(16384);
    // Creation fails once no more objects can be had, so all regions must be held at once for
    // their number to be the answer.
    while (HRGN region = CreateRectRgn(0, 0, 1, 1))
        made.push_back(region);
    for (HRGN region : made)
        DeleteObject(region);
    return static_cast<int>(made.size());
}

// Process is the filter, Windows the running total.
struct TWindowCount {
    DWORD Process;
    int Windows;
};

BOOL CALLBACK CountChild(HWND, LPARAM count)
{
    ++reinterpret_cast<TWindowCount*>(count)->Windows;
    return TRUE;
}

// EnumWindows offers the top-level windows of other processes too, hence the check; TRUE keeps the
// enumeration going. A window with 3 children, one of which holds 2 more, adds 1 + 5 = 6.
BOOL CALLBACK CountTopLevel(HWND window, LPARAM count)
{
    auto* windows = reinterpret_cast<TWindowCount*>(count);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == windows->Process) {
        ++windows->Windows;
        // Every descendant, not only direct children.
        EnumChildWindows(window, CountChild, count);
    }
    return TRUE;
}

} // namespace

TProcessResources MeasureProcessResources()
{
    TProcessResources resources;
    PROCESS_MEMORY_COUNTERS memory {};
    memory.cb = sizeof memory;
    if (K32GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory))
        resources.ResidentBytes = memory.WorkingSetSize;
    resources.GdiObjectsLeft = CountGdiObjectsLeft();
    TWindowCount windows { GetCurrentProcessId(), 0 };
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&windows));
    resources.Windows = windows.Windows;
    // Read after the probe has deleted its regions, so they are not in this figure.
    resources.ReportedGdiObjects = static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    resources.ReportedUserObjects = static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
    return resources;
}

} // namespace Tarvex
