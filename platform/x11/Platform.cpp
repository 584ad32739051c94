#include "platform/x11/Platform.h"

#include "platform/ui/Dialogs.h"
#include "platform/x11/FormHost.h"

#include <cstdlib>
#include <iostream>
#include <optional>

namespace Tarvex {

// The forms' windows, the loop and the message boxes, as one mode needs them.
class TX11Toolkit {
public:
    virtual ~TX11Toolkit() = default;
    virtual TFormHost& Forms() = 0;
    virtual TApplicationHost& Loop() = 0;
    virtual TDialogs& Dialogs() = 0;
};

namespace {

// Until the toolkit's boxes are in: the text on the error stream.
class TStreamDialogs final : public TDialogs {
public:
    void ShowInformation(std::string_view text) override { std::cerr << "tarvex: " << text << '\n'; }
    void ShowError(std::string_view text) override { std::cerr << "tarvex: " << text << '\n'; }
};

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
    TStreamDialogs m_dialogs;
};

} // namespace

namespace {

std::optional<std::string> ScreenSaverWindow()
{
    const char* named = std::getenv("XSCREENSAVER_WINDOW");
    if (named == nullptr || *named == '\0')
        return std::nullopt;
    return std::string(named);
}

} // namespace

// One connection for the whole run: closing the only client's connection
// would make a server without -noreset start over under the next one.
TX11Platform::TX11Platform(std::vector<std::string> arguments)
    : m_commandLine(ReadX11CommandLine(std::move(arguments), m_display.Root(), ScreenSaverWindow()))
    , m_registry(TRegFileStore::DefaultPath(), std::cerr)
    , m_toolkit(
          std::make_unique<TRainToolkit>(m_display, m_api, m_termination, m_mainThread, m_commandLine.FollowParentSize))
{
}

TX11Platform::~TX11Platform() = default;

TFormHost& TX11Platform::FormHost() { return m_toolkit->Forms(); }
TApplicationHost& TX11Platform::ApplicationHost() { return m_toolkit->Loop(); }
TDialogs& TX11Platform::Dialogs() { return m_toolkit->Dialogs(); }

} // namespace Tarvex
