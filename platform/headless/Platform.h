#pragma once

// The headless backend: the whole platform in memory, for tests and the
// recorder. It implements:
//   TSystemServices  a screen whose size the caller sets, its fonts those
//                    fontconfig lists or a test sets; glyphs by FreeType in
//                    faces fontconfig matches, bytes read as code page 1252;
//                    the registry store and random source it is given; the
//                    main-thread queue
//   TWin32Api, TFormHost, TApplicationHost
//                    one in-memory window system (THeadlessWindowSystem):
//                    windows, the forms' and the application's, the event
//                    loop
//   TDialogs         message boxes that record their text and close at once
// It has no display (a form's picture is its surface alone), no input
// devices (input is what a test queues for a form), no system controls
// (controls stay model objects), no password services but the fake
// libraries a test places in its system directory, and no URL opener (an
// address is recorded); Sleep does not sleep.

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
