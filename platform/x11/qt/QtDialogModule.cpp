// The dialog module's one entry: what the program asks of it when a dialog
// mode starts or a rain mode shows its first message box.
#include "platform/x11/DialogEntries.h"
#include "platform/x11/Toolkit.h"
#include "platform/x11/qt/QtDialogs.h"
#include "platform/x11/qt/QtFormHost.h"
#include "platform/x11/qt/QtSession.h"

#include <memory>

namespace Tarvex {

namespace {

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

// A rain mode's message boxes, with the Qt session they start.
class TMessageBoxes final : public TDialogs {
public:
    void ShowInformation(std::string_view text) override { m_dialogs.ShowInformation(text); }
    void ShowError(std::string_view text) override { m_dialogs.ShowError(text); }

private:
    TQtSession m_session;
    TQtDialogs m_dialogs { m_session };
};

std::unique_ptr<TX11Toolkit> MakeDialogToolkit(
    TX11Win32Api& api, TTermination& termination, TMainThreadQueue& mainThread)
{
    return std::make_unique<TDialogToolkit>(api, termination, mainThread);
}

std::unique_ptr<TDialogs> MakeMessageBoxes() { return std::make_unique<TMessageBoxes>(); }

} // namespace

} // namespace Tarvex

extern "C" {
// The name is DialogEntriesSymbol's.
extern const Tarvex::TX11DialogEntries TarvexDialogEntries;
const Tarvex::TX11DialogEntries TarvexDialogEntries { Tarvex::MakeDialogToolkit, Tarvex::MakeMessageBoxes };
}
