#pragma once

#include "platform/core/MainThreadQueue.h"
#include "platform/headless/Dialogs.h"
#include "platform/headless/Screen.h"
#include "platform/headless/WindowSystem.h"
#include "platform/ui/Platform.h"

#include <memory>

namespace Tarvex {

class TFreeTypeGlyphRenderer;

// The in-memory backend: a settable screen, FreeType glyphs, the registry
// store and random source it is given, an in-memory window system that is
// both the Win32 facade and the form host, and message boxes that record.
class THeadlessPlatform final : public TPlatform {
public:
    THeadlessPlatform(TRegistryStore& registry, TRandom& random, int screenWidth = 1920, int screenHeight = 1080);
    ~THeadlessPlatform() override;

    TScreen& Screen() override { return m_screen; }
    THeadlessScreen& HeadlessScreen() { return m_screen; }
    TGlyphRenderer& Glyphs() override;
    TRegistryStore& Registry() override { return m_registry; }
    TRandom& Random() override { return m_random; }
    TMainThreadQueue& MainThread() override { return m_mainThread; }
    TWin32Api& Win32() override { return m_windows; }
    TFormHost& FormHost() override { return m_windows; }
    TDialogs& Dialogs() override { return m_dialogs; }
    THeadlessWindowSystem& Windows() { return m_windows; }
    THeadlessDialogs& HeadlessDialogs() { return m_dialogs; }

private:
    THeadlessScreen m_screen;
    TRegistryStore& m_registry;
    TRandom& m_random;
    TMainThreadQueue m_mainThread;
    std::unique_ptr<TFreeTypeGlyphRenderer> m_glyphs;
    THeadlessWindowSystem m_windows { m_screen };
    THeadlessDialogs m_dialogs;
};

} // namespace Tarvex
