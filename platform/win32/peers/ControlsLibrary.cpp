/*
 * Loads comctl32.dll by its full path and has it register the bar classes, leaving the module
 * handle empty when the load fails.
 */
#include "platform/win32/peers/ControlsLibrary.h"

#include <commctrl.h>

#include <string>

namespace Tarvex {

TControlsLibrary::TControlsLibrary()
{
    char directory[MAX_PATH] {};
    const UINT length = GetSystemDirectoryA(directory, MAX_PATH);
    // When the buffer is too small the call returns the size it needs, so a length of MAX_PATH or
    // more means there is no usable path.
    if (length == 0 || length >= MAX_PATH)
        return;
    const std::string path = std::string(directory, length) + "\\comctl32.dll";
    m_module.reset(LoadLibraryA(path.c_str()));
    if (!m_module)
        return;
    using TInitCommonControlsEx = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    const FARPROC found = GetProcAddress(m_module.get(), "InitCommonControlsEx");
    if (!found)
        return;
    const auto initialise = reinterpret_cast<TInitCommonControlsEx>(reinterpret_cast<void*>(found));
    INITCOMMONCONTROLSEX classes {};
    classes.dwSize = sizeof(classes);
    classes.dwICC = ICC_BAR_CLASSES;
    initialise(&classes);
}

} // namespace Tarvex
