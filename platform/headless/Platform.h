#pragma once

#include "platform/headless/Dialogs.h"
#include "platform/headless/SystemServices.h"
#include "platform/headless/WindowSystem.h"
#include "platform/ui/Platform.h"

namespace Tarvex {

// The headless system services with a window system and message boxes on
// top; the window system serves the main-thread queue's hand-offs.
class THeadlessPlatform final : public TPlatform {
public:
    THeadlessPlatform(TRegistryStore& registry, TRandom& random, int screenWidth = 1920, int screenHeight = 1080);

    TScreen& Screen() override { return m_services.Screen(); }
    THeadlessScreen& HeadlessScreen() { return m_services.HeadlessScreen(); }
    TGlyphRenderer& Glyphs() override { return m_services.Glyphs(); }
    TRegistryStore& Registry() override { return m_services.Registry(); }
    TRandom& Random() override { return m_services.Random(); }
    TMainThreadQueue& MainThread() override { return m_services.MainThread(); }
    TWin32Api& Win32() override { return m_windows; }
    TFormHost& FormHost() override { return m_windows; }
    TApplicationHost& ApplicationHost() override { return m_windows; }
    TDialogs& Dialogs() override { return m_dialogs; }
    THeadlessWindowSystem& Windows() { return m_windows; }
    THeadlessDialogs& HeadlessDialogs() { return m_dialogs; }

private:
    THeadlessSystemServices m_services;
    THeadlessWindowSystem m_windows { m_services.HeadlessScreen() };
    THeadlessDialogs m_dialogs;
};

} // namespace Tarvex
