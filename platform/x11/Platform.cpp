#include "platform/x11/Platform.h"

#include "platform/x11/DialogModule.h"
#include "platform/x11/FormHost.h"
#include "platform/x11/ModuleDialogs.h"
#include "platform/x11/Toolkit.h"

#include <iostream>

namespace Tarvex {

namespace {

class TRainToolkit final : public TX11Toolkit {
public:
    TRainToolkit(TX11Display& display, TX11Win32Api& api, TTermination& termination, TMainThreadQueue& mainThread,
        bool followParentSize)
        : m_forms(display, api, termination, followParentSize)
    {
        m_forms.ServeHandOffs(mainThread);
    }
    TFormHost& Forms() override { return m_forms; }
    TApplicationHost& Loop() override { return m_forms; }
    TDialogs& Dialogs() override { return m_dialogs; }

private:
    TX11FormHost m_forms;
    // Qt only for a message box, loaded when one is first shown.
    TX11ModuleDialogs m_dialogs { std::cerr };
};

std::unique_ptr<TX11Toolkit> MakeToolkit(const TX11CommandLine& commandLine, TX11Display& display, TX11Win32Api& api,
    TTermination& termination, TMainThreadQueue& mainThread)
{
    if (commandLine.Dialog)
        return std::make_unique<TX11DialogToolkit>(api, termination, mainThread);
    return std::make_unique<TRainToolkit>(display, api, termination, mainThread, commandLine.FollowParentSize);
}

} // namespace

// One connection for the whole run: closing the only client's connection
// would make a server without -noreset start over under the next one.
TX11Platform::TX11Platform(TX11CommandLine commandLine)
    : m_commandLine(std::move(commandLine))
    , m_registry(TRegFileStore::DefaultPath(), std::cerr)
    , m_toolkit(MakeToolkit(m_commandLine, m_display, m_api, m_termination, m_mainThread))
{
}

TX11Platform::~TX11Platform() = default;

TFormHost& TX11Platform::FormHost() { return m_toolkit->Forms(); }
TApplicationHost& TX11Platform::ApplicationHost() { return m_toolkit->Loop(); }
TDialogs& TX11Platform::Dialogs() { return m_toolkit->Dialogs(); }

} // namespace Tarvex
