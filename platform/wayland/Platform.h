#pragma once

// The desktop backend on a Wayland compositor. It implements:
//   TSystemServices  the layout of the outputs as the screen (the rectangle
//                    round them all) and the fonts fontconfig knows; glyphs,
//                    settings, random source and main-thread queue as on X
//   TWin32Api        TX11Win32Api with no other program's windows: Wayland
//                    shows none to a client
//   TFormHost, TApplicationHost
//                    the rain modes (/s, /a): a layer surface per output
//                    over everything (else a full-screen window), showing
//                    that output's part of one picture, drawn in
//                    shared-memory buffers, and a loop over
//                    the compositor's connection (TWaylandFormHost); the
//                    dialog modes (/c, no switch): the dialog module's Qt
//                    widgets and loop, on Qt's Wayland platform
//   TDialogs         Qt's message boxes, from the dialog module
// SIGTERM and SIGINT close every form, so the program ends with exit code 0.

#include "platform/core/MainThreadQueue.h"
#include "platform/core/SeededRandom.h"
#include "platform/linux/FreeTypeGlyphRenderer.h"
#include "platform/linux/RegFileStore.h"
#include "platform/ui/Platform.h"
#include "platform/wayland/Display.h"
#include "platform/wayland/Screen.h"
#include "platform/x11/CommandLine.h"
#include "platform/x11/Termination.h"
#include "platform/x11/Win32Api.h"

#include <memory>

namespace Tarvex {

class TX11Toolkit;

class TWaylandPlatform final : public TPlatform {
public:
    // Sets up for the mode the command line asks for. Throws when there is
    // no compositor to connect to.
    explicit TWaylandPlatform(TX11CommandLine commandLine);
    ~TWaylandPlatform() override;
    TWaylandPlatform(const TWaylandPlatform&) = delete;
    TWaylandPlatform& operator=(const TWaylandPlatform&) = delete;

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
    const std::vector<std::string>& HostArguments() const { return m_commandLine.Arguments; }

private:
    TTermination m_termination;
    TWaylandDisplay m_display;
    TX11CommandLine m_commandLine;
    TWaylandScreen m_screen { m_display };
    TFreeTypeGlyphRenderer m_glyphs;
    TRegFileStore m_registry;
    TSeededRandom m_random;
    TMainThreadQueue m_mainThread;
    TX11Win32Api m_api { nullptr };
    // The forms' surfaces, the loop and the message boxes of the mode.
    std::unique_ptr<TX11Toolkit> m_toolkit;
};

} // namespace Tarvex
