#pragma once

// The program on the Qt dialog host with Qt's offscreen platform: the
// headless screen and FreeType glyphs for the services, the X11 facade
// without a display, Qt's forms, loop and message boxes. One Qt session
// serves the whole test program (Qt has one application per process); it
// is made before the first test and goes after the last.

#include "platform/core/MainThreadQueue.h"
#include "platform/headless/Screen.h"
#include "platform/linux/FreeTypeGlyphRenderer.h"
#include "platform/ui/Platform.h"
#include "platform/x11/Termination.h"
#include "platform/x11/Win32Api.h"
#include "platform/x11/qt/QtDialogs.h"
#include "platform/x11/qt/QtFormHost.h"
#include "platform/x11/qt/QtSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace Tarvex::Testing {

class TQtEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Before Qt is made: it reads the platform once.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        Session = std::make_unique<TQtSession>();
    }
    void TearDown() override { Session.reset(); }

    static inline std::unique_ptr<TQtSession> Session;
};

class TQtTestPlatform final : public TPlatform {
public:
    static constexpr int ScreenWidth = 1280;
    static constexpr int ScreenHeight = 800;

    TQtTestPlatform(TRegistryStore& registry, TRandom& random)
        : m_registry(registry)
        , m_random(random)
    {
        m_forms.ServeHandOffs(m_mainThread);
    }

    TScreen& Screen() override { return m_screen; }
    THeadlessScreen& HeadlessScreen() { return m_screen; }
    TGlyphRenderer& Glyphs() override { return m_glyphs; }
    TRegistryStore& Registry() override { return m_registry; }
    TRandom& Random() override { return m_random; }
    TMainThreadQueue& MainThread() override { return m_mainThread; }
    TWin32Api& Win32() override { return m_api; }
    TX11Win32Api& Api() { return m_api; }
    TFormHost& FormHost() override { return m_forms; }
    TApplicationHost& ApplicationHost() override { return m_forms; }
    TQtFormHost& Forms() { return m_forms; }
    TDialogs& Dialogs() override { return m_dialogs; }

private:
    THeadlessScreen m_screen { ScreenWidth, ScreenHeight };
    TFreeTypeGlyphRenderer m_glyphs;
    TRegistryStore& m_registry;
    TRandom& m_random;
    TMainThreadQueue m_mainThread;
    TTermination m_termination;
    TX11Win32Api m_api { nullptr };
    TQtFormHost m_forms { m_api, *TQtEnvironment::Session, m_termination };
    TQtDialogs m_dialogs { *TQtEnvironment::Session };
};

} // namespace Tarvex::Testing
