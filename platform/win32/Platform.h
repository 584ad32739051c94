#pragma once

#include "platform/core/MainThreadQueue.h"
#include "platform/core/SeededRandom.h"
#include "platform/ui/Platform.h"
#include "platform/win32/Dialogs.h"
#include "platform/win32/FormHost.h"
#include "platform/win32/GdiGlyphRenderer.h"
#include "platform/win32/Screen.h"
#include "platform/win32/Win32RegistryStore.h"

namespace Tarvex {

// The real system: the primary display and its fonts, GDI glyphs, the
// current user's registry, the program's random source, real windows for
// the forms, the system's message boxes, and the Win32 facade, which is
// the one shared instance of the real calls. Made on the main thread,
// the one that runs the message loop.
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
