#pragma once

// Owners for the system's handles: one line per kind of handle on core's
// template, because each kind has its own way of being given back. Mixing
// them up (DeleteDC on a window's DC, a selected bitmap deleted while the
// DC still holds it) fails silently on the system, so the kind is in the
// type.

#include "platform/core/UniqueHandle.h"
#include "platform/win32/WinApi.h"

namespace Tarvex {

// A DC from GetDC: only the window it came from can take it back. The DC
// is what is held; without one there is nothing to give back.
struct TWindowDcHandle {
    HWND Window { nullptr };
    HDC Dc { nullptr };
    friend bool operator==(const TWindowDcHandle& a, const TWindowDcHandle& b) { return a.Dc == b.Dc; }
};

// An object selected into a DC, and what the DC held before it; nothing is
// selected without a DC.
struct TSelectionHandle {
    HDC Dc { nullptr };
    HGDIOBJ Previous { nullptr };
    friend bool operator==(const TSelectionHandle& a, const TSelectionHandle& b) { return a.Dc == b.Dc; }
};

namespace WinHandleDetail {
inline void ReleaseWindowDc(TWindowDcHandle dc) { ReleaseDC(dc.Window, dc.Dc); }
inline void Deselect(TSelectionHandle selection) { SelectObject(selection.Dc, selection.Previous); }
// Classes belong to the module that registered them: the program's own.
inline void UnregisterClassAtom(ATOM atom) { UnregisterClassA(MAKEINTATOM(atom), GetModuleHandleA(nullptr)); }
}

using TRegKey = TUniqueHandle<HKEY, &RegCloseKey>;
using TMemoryDc = TUniqueHandle<HDC, &DeleteDC>;
using TWindowDc = TUniqueHandle<TWindowDcHandle, &WinHandleDetail::ReleaseWindowDc>;
template <typename TGdiHandle> using TGdiObject = TUniqueHandle<TGdiHandle, &DeleteObject>;
using TFontHandle = TGdiObject<HFONT>;
using TBitmapHandle = TGdiObject<HBITMAP>;
// Puts the previous object back. Declare it after the owner of the object
// it selects, so that it is undone before that object is deleted.
using TSelection = TUniqueHandle<TSelectionHandle, &WinHandleDetail::Deselect>;
using TModule = TUniqueHandle<HMODULE, &FreeLibrary>;
// Threads, events and the other kernel objects closed with CloseHandle.
using TKernelHandle = TUniqueHandle<HANDLE, &CloseHandle>;
// A window this program made; destroying it destroys its children too.
using TWindow = TUniqueHandle<HWND, &DestroyWindow>;
using TWindowClass = TUniqueHandle<ATOM, &WinHandleDetail::UnregisterClassAtom>;

inline TWindowDc GetWindowDc(HWND window) { return TWindowDc(TWindowDcHandle { window, GetDC(window) }); }

// Empty when the object cannot be selected (a null or deleted object).
inline TSelection SelectInto(HDC dc, HGDIOBJ object)
{
    HGDIOBJ previous = object ? SelectObject(dc, object) : nullptr;
    if (previous == nullptr || previous == HGDI_ERROR)
        return TSelection();
    return TSelection(TSelectionHandle { dc, previous });
}

} // namespace Tarvex
