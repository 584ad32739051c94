#pragma once

// The desktop backend: the program on an X display. It implements:
//   TSystemServices  the X screen's size and the fonts fontconfig knows;
//                    glyphs by FreeType in faces fontconfig matches, bytes
//                    read as code page 1252; the settings in the user's .reg
//                    file ($XDG_CONFIG_HOME/tarvex/registry.reg), written
//                    atomically; the program's own seeded random source; the
//                    main-thread queue, whose hand-offs wake the loop
//   TWin32Api        TX11Win32Api: the program's windows as records over
//                    real X windows, other programs' windows asked of the
//                    display; no password services, no system directory;
//                    links open with xdg-open, started directly
//   TFormHost, TApplicationHost
//                    the rain modes (/s, /p, /a, --root, --window-id): an X
//                    window per form, its surface put on it with MIT-SHM
//                    (plain image requests on a display without it), and a
//                    loop over the X connection (TX11FormHost); the dialog
//                    modes (/c, no switch): Qt widgets for the forms and
//                    their controls, and Qt's loop
//   TDialogs         Qt's message boxes, the toolkit started when one is
//                    first needed
// Everything of Qt is in the dialog module (qt/, TX11DialogModule), loaded
// by a dialog mode at start and by a rain mode's first message box, so that
// the rain modes map none of Qt.
// SIGTERM and SIGINT close every form, so the program ends as if its window
// had been closed, with exit code 0.

#include "platform/core/MainThreadQueue.h"
#include "platform/core/SeededRandom.h"
#include "platform/linux/FreeTypeGlyphRenderer.h"
#include "platform/linux/RegFileStore.h"
#include "platform/ui/Platform.h"
#include "platform/x11/CommandLine.h"
#include "platform/x11/Display.h"
#include "platform/x11/Screen.h"
#include "platform/x11/Termination.h"
#include "platform/x11/Win32Api.h"
#include "platform/x11/XftDensity.h"

#include <memory>

namespace Tarvex {

class TX11Toolkit;

class TX11Platform final : public TPlatform {
public:
    // Sets up for the mode the command line asks for. Throws when there is
    // no X display.
    explicit TX11Platform(TX11CommandLine commandLine);
    ~TX11Platform() override;
    TX11Platform(const TX11Platform&) = delete;
    TX11Platform& operator=(const TX11Platform&) = delete;

    TScreen& Screen() override { return m_screen; }
    TGlyphRenderer& Glyphs() override { return m_glyphs; }
    TRegistryStore& Registry() override { return m_registry; }
    TRandom& Random() override { return m_random; }
    TMainThreadQueue& MainThread() override { return m_mainThread; }
    TWin32Api& Win32() override { return m_api; }
    TFormHost& FormHost() override;
    TApplicationHost& ApplicationHost() override;
    TDialogs& Dialogs() override;

    // The command line as the host is to read it.
    std::vector<std::string> HostArguments() const { return m_commandLine.WithRoot(m_display.Root()); }

private:
    TTermination m_termination;
    TX11Display m_display;
    TX11CommandLine m_commandLine;
    TX11Screen m_screen { m_display, XftPixelsPerInch(m_display.Get()) };
    TFreeTypeGlyphRenderer m_glyphs;
    TRegFileStore m_registry;
    TSeededRandom m_random;
    TMainThreadQueue m_mainThread;
    TX11Win32Api m_api { &m_display };
    // The forms' windows, the loop and the message boxes of the mode.
    std::unique_ptr<TX11Toolkit> m_toolkit;
};

} // namespace Tarvex
