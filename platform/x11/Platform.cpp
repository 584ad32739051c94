#include "platform/x11/Platform.h"

#include "platform/ui/Dialogs.h"
#include "platform/x11/FormHost.h"
#include "platform/x11/Toolkit.h"
#include "platform/x11/qt/QtDialogs.h"
#include "platform/x11/qt/QtFormHost.h"
#include "platform/x11/qt/QtSession.h"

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
    // Qt only for a message box, started when one is first shown.
    TQtSession m_session;
    TX11FormHost m_forms;
    TQtDialogs m_dialogs { m_session };
};

// The dialog modes: the forms and their controls as Qt widgets, Qt's loop.
class TDialogToolkit final : public TX11Toolkit {
public:
    TDialogToolkit(TX11Win32Api& api, TTermination& termination, TMainThreadQueue& mainThread)
        : m_forms(api, m_session, termination)
    {
        m_forms.ServeHandOffs(mainThread);
    }
    TFormHost& Forms() override { return m_forms; }
    TApplicationHost& Loop() override { return m_forms; }
    TDialogs& Dialogs() override { return m_dialogs; }

private:
    // First made, last gone: after every widget.
    TQtSession m_session;
    TQtFormHost m_forms;
    TQtDialogs m_dialogs { m_session };
};

std::unique_ptr<TX11Toolkit> MakeToolkit(const TX11CommandLine& commandLine, TX11Display& display, TX11Win32Api& api,
    TTermination& termination, TMainThreadQueue& mainThread)
{
    if (commandLine.Dialog)
        return std::make_unique<TDialogToolkit>(api, termination, mainThread);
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
