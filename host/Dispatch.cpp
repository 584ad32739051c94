#include "host/ScreenSaver.h"

#include "platform/ui/Panel.h"

namespace Tarvex {

void TScreenSaver::Loaded()
{
    TComponent::Loaded();

    // Only a panel that this very form owns can become the dialog; anything
    // else falls back to the message box.
    int matches = 0;
    if (TComponent* form = Owner()) {
        for (int index = 0; index < form->ComponentCount(); ++index) {
            TComponent* component = form->Components(index);
            if (dynamic_cast<TPanel*>(component) != nullptr && component == m_configurationBoxPanel)
                ++matches;
        }
    }
    if (matches == 0) {
        m_configurationBoxStyle = cbsMessageDlg;
        m_configurationBoxPanel = nullptr;
    } else if (m_autoPanelHide) {
        m_configurationBoxPanel->Hide();
    }

    if (!Designing() && m_autoEnable)
        DispatchMode();
}

void TScreenSaver::DispatchMode()
{
    const std::string letter = ModeLetter();
    if (letter == "P")
        StartPreview();
    else if (letter == "S")
        StartSaver();
    else if (letter == "A")
        ChangePassword();
    else
        ShowConfigBox();
}

} // namespace Tarvex
