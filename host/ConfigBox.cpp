#include "host/ScreenSaver.h"

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Platform.h"

namespace Tarvex {

void TScreenSaver::ShowConfigBox()
{
    Fire(OnBeforeConfigBoxActive, *this);
    // The display settings dialog started us and waits for the box: it stays
    // disabled while the box is up, so the user cannot start a second one.
    const bool fromDisplayProperties = ModeLetter() == "C";
    TWin32Api* api = Api();
    if (m_configurationBox && api != nullptr) {
        if (m_configurationBoxStyle == cbsPanel) {
            ShowConfigPanel();
            if (fromDisplayProperties) {
                const Win32::HWND displayProperties = DisplayPropertiesWindow();
                api->EnableWindow(displayProperties, 0);
                api->SetForegroundWindow(displayProperties);
                // Owned by the settings window, the dialog stays above it.
                const Win32::HWND owner = SwitchOwnerWindow();
                if (owner != 0 && SaverForm != nullptr)
                    api->SetWindowLongPtrA(
                        SaverForm->Handle(), Win32::GWL_HWNDPARENT, static_cast<Win32::LONG_PTR>(owner));
            }
        } else {
            if (fromDisplayProperties)
                api->EnableWindow(DisplayPropertiesWindow(), 0);
            if (SaverForm != nullptr) {
                if (SaverForm->WindowState() != TWindowState::wsNormal)
                    SaverForm->SetWindowState(TWindowState::wsNormal);
                // Off the screen's left edge: only the message box is seen
                // until the program ends.
                SaverForm->SetLeft(-SaverForm->Width() - 100);
            }
            m_platform->Dialogs().ShowInformation(m_configurationBoxMessage);
            Fire(OnConfigBoxActive, *this);
            if (fromDisplayProperties) {
                const Win32::HWND displayProperties = DisplayPropertiesWindow();
                api->EnableWindow(displayProperties, 1);
                api->SetForegroundWindow(displayProperties);
            }
            m_application->Terminate();
        }
    }
    Fire(OnConfigBoxActive, *this);
}

void TScreenSaver::ShowConfigPanel()
{
    TPanel* panel = m_configurationBoxPanel;
    if (panel == nullptr || SaverForm == nullptr)
        return;
    // Matched by name, so a panel that shares the chosen one's name stays.
    for (int index = 0; index < SaverForm->ComponentCount(); ++index) {
        auto* other = dynamic_cast<TPanel*>(SaverForm->Components(index));
        if (other != nullptr && other->Name() != panel->Name())
            other->Hide();
    }
    panel->SetVisible(true);
    panel->SetLeft(0);
    panel->SetTop(0);
    panel->BringToFront();
    SaverForm->SetWindowState(TWindowState::wsNormal);
    SaverForm->SetBorderStyle(TFormBorderStyle::bsDialog);
    SaverForm->SetClientWidth(panel->Width());
    SaverForm->SetClientHeight(panel->Height());
    SaverForm->SetPosition(TPosition::poScreenCenter);
}

} // namespace Tarvex
