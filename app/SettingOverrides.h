#pragma once

#include "platform/core/OverlayRegistryStore.h"
#include "platform/ui/Platform.h"
#include "settings/SettingOptions.h"

namespace Tarvex {

// A platform whose settings record shows the values a run was given on its
// command line over their base, for that run only: the engine and the
// panel read them, nothing writes them. Over the stored record, the
// engine's first-use values fill in the rest when the record would not be
// read at all (none saved yet, or "FirstUse" set); over the first-use
// values, nothing stored shows. Everything else is the platform's own.
class TOverriddenPlatform final : public TPlatform {
public:
    TOverriddenPlatform(TPlatform& platform, const Settings::TOverrides& overrides);

    TScreen& Screen() override { return m_platform.Screen(); }
    TGlyphRenderer& Glyphs() override { return m_platform.Glyphs(); }
    TRegistryStore& Registry() override { return m_registry; }
    TRandom& Random() override { return m_platform.Random(); }
    TMainThreadQueue& MainThread() override { return m_platform.MainThread(); }
    TWin32Api& Win32() override { return m_platform.Win32(); }
    TFormHost& FormHost() override { return m_platform.FormHost(); }
    TApplicationHost& ApplicationHost() override { return m_platform.ApplicationHost(); }
    TDialogs& Dialogs() override { return m_platform.Dialogs(); }

private:
    TPlatform& m_platform;
    TOverlayRegistryStore m_registry;
};

} // namespace Tarvex
