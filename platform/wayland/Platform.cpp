#include "platform/wayland/Platform.h"

#include "platform/wayland/FormHost.h"
#include "platform/x11/DialogModule.h"
#include "platform/x11/ModuleDialogs.h"
#include "platform/x11/Toolkit.h"

#include <cstdlib>
#include <iostream>

namespace Tarvex {

namespace {

class TRainToolkit final : public TX11Toolkit {
public:
    TRainToolkit(TWaylandDisplay& display, TX11Win32Api& api, TTermination& termination, TMainThreadQueue& mainThread)
        : m_forms(display, api, termination)
    {
        m_forms.ServeHandOffs(mainThread);
    }
    TFormHost& Forms() override { return m_forms; }
    TApplicationHost& Loop() override { return m_forms; }
    TDialogs& Dialogs() override { return m_dialogs; }

private:
    TWaylandFormHost m_forms;
    // Qt only for a message box, loaded when one is first shown.
    TX11ModuleDialogs m_dialogs { std::cerr };
};

} // namespace

TWaylandPlatform::TWaylandPlatform(TX11CommandLine commandLine)
    : m_commandLine(std::move(commandLine))
    , m_registry(TRegFileStore::DefaultPath(), std::cerr)
{
    // Qt is to use the compositor the rain would, not an X display that
    // may run beside it; a platform the user named stays.
    setenv("QT_QPA_PLATFORM", "wayland", 0);
    if (m_commandLine.Dialog)
        m_toolkit = std::make_unique<TX11DialogToolkit>(m_api, m_termination, m_mainThread);
    else
        m_toolkit = std::make_unique<TRainToolkit>(m_display, m_api, m_termination, m_mainThread);
}

TWaylandPlatform::~TWaylandPlatform() = default;

TFormHost& TWaylandPlatform::FormHost() { return m_toolkit->Forms(); }
TApplicationHost& TWaylandPlatform::ApplicationHost() { return m_toolkit->Loop(); }
TDialogs& TWaylandPlatform::Dialogs() { return m_toolkit->Dialogs(); }

} // namespace Tarvex
