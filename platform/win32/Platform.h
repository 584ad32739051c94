#pragma once

// The Windows backend: the real system through the Win32 API. It implements:
//   TSystemServices  the primary display and its installed fonts; glyphs by
//                    GDI TextOutA into a DIB section, bytes read in the
//                    system's ANSI code page; the current user's hive of the
//                    registry; the program's own seeded random source; the
//                    main-thread queue, whose hand-offs wake the message loop
//   TWin32Api        the real calls, forwarded to the system's functions
//   TFormHost, TApplicationHost
//                    TWin32FormHost: a real window for each form and for the
//                    application, and the message loop; a form's controls
//                    get the system's own button, check box, combo box,
//                    edit, group box, static and track bar windows, and
//                    panels a window class of ours
//   TDialogs         the system's message boxes
// Canvases use GDI for glyphs alone: each is our own surface, put on its
// window with StretchDIBits. No text outside the ANSI code page; a picture
// box gets no window of its own.

#include "platform/core/MainThreadQueue.h"
#include "platform/core/SeededRandom.h"
#include "platform/ui/Platform.h"
#include "platform/win32/Dialogs.h"
#include "platform/win32/FormHost.h"
#include "platform/win32/GdiGlyphRenderer.h"
#include "platform/win32/Screen.h"
#include "platform/win32/Win32RegistryStore.h"

namespace Tarvex {

// One per program; its Win32 facade is the one shared instance of the real
// calls. Made on the main thread, the one that runs the message loop.
class TWin32Platform final : public TPlatform {
public:
    TWin32Platform();
    TWin32Platform(const TWin32Platform&) = delete;
    TWin32Platform& operator=(const TWin32Platform&) = delete;

    TScreen& Screen() override { return m_screen; }
    TGlyphRenderer& Glyphs() override { return m_glyphs; }
    TRegistryStore& Registry() override { return m_registry; }
    TRandom& Random() override { return m_random; }
    TMainThreadQueue& MainThread() override { return m_mainThread; }
    TWin32Api& Win32() override { return m_win32; }
    TFormHost& FormHost() override { return m_forms; }
    TApplicationHost& ApplicationHost() override { return m_forms; }
    TDialogs& Dialogs() override { return m_dialogs; }

private:
    TWin32Screen m_screen;
    TGdiGlyphRenderer m_glyphs;
    TWin32RegistryStore m_registry;
    TSeededRandom m_random;
    TMainThreadQueue m_mainThread;
    TWin32Api& m_win32 { *TWin32Api::Delivering() };
    TWin32FormHost m_forms;
    TWin32Dialogs m_dialogs { m_forms };
};

} // namespace Tarvex
