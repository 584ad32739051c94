#pragma once

#include "platform/core/Exception.h"
#include "platform/core/Win32Api.h"
#include "platform/ui/Component.h"
#include "platform/ui/Events.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tarvex {

class TApplication;
class TComponentClasses;
class TForm;
class TPanel;
class TPlatform;

// How the configuration box is shown: an information message box, or the
// form itself turned into a dialog around one of its panels.
enum TConfigBoxStyle : std::uint8_t { cbsMessageDlg = 0, cbsPanel = 1 };

// Raised only while the component is being edited in a designer.
class TDuplicateComponent : public Exception {
public:
    using Exception::Exception;
};

class TFormNotOwner : public Exception {
public:
    using Exception::Exception;
};

using TOnPreviewEvent = TNotifyEvent;
using TOnMainSaverEvent = TNotifyEvent;
using TOnConfigBoxEvent = TNotifyEvent;
using TOnPasswordSetEvent = TNotifyEvent;
using TOnBeforePreviewEvent = TNotifyEvent;
using TOnBeforeMainSaverEvent = TNotifyEvent;
using TOnBeforeConfigBoxEvent = TNotifyEvent;
using TOnBeforePasswordSetEvent = TNotifyEvent;

// A window message as the guard sees it; Result starts at 0.
struct TMessage {
    Win32::UINT Msg { 0 };
    Win32::WPARAM WParam { 0 };
    Win32::LPARAM LParam { 0 };
    Win32::LRESULT Result { 0 };
};

struct TWindowProcRoute;

// The non-visual component that answers the screen-saver switches for the
// form that owns it: full screen, preview, configuration and password
// change. It acts from Loaded, while the form is still being read, and
// undoes its changes when it is destroyed.
class TScreenSaver : public TComponent {
public:
    explicit TScreenSaver(TComponent* owner);
    ~TScreenSaver() override;

    // Makes "TScreenSaver" known to the form resource reader.
    static void Register(TComponentClasses& classes);

    bool AutoEnable() const { return m_autoEnable; }
    void SetAutoEnable(bool value) { m_autoEnable = value; }
    bool AutoMaximize() const { return m_autoMaximize; }
    void SetAutoMaximize(bool value) { m_autoMaximize = value; }
    bool AutoBorderLess() const { return m_autoBorderLess; }
    void SetAutoBorderLess(bool value) { m_autoBorderLess = value; }
    bool AutoOnTop() const { return m_autoOnTop; }
    void SetAutoOnTop(bool value) { m_autoOnTop = value; }
    bool AutoStayActive() const { return m_autoStayActive; }
    void SetAutoStayActive(bool value) { m_autoStayActive = value; }
    bool AutoMouseHide() const { return m_autoMouseHide; }
    void SetAutoMouseHide(bool value) { m_autoMouseHide = value; }
    bool AutoPanelHide() const { return m_autoPanelHide; }
    void SetAutoPanelHide(bool value) { m_autoPanelHide = value; }
    bool PreviewWindow() const { return m_previewWindow; }
    void SetPreviewWindow(bool value) { m_previewWindow = value; }
    bool MainScreenSaver() const { return m_mainScreenSaver; }
    void SetMainScreenSaver(bool value) { m_mainScreenSaver = value; }
    bool ConfigurationBox() const { return m_configurationBox; }
    void SetConfigurationBox(bool value) { m_configurationBox = value; }
    TConfigBoxStyle ConfigurationBoxStyle() const { return m_configurationBoxStyle; }
    void SetConfigurationBoxStyle(TConfigBoxStyle value) { m_configurationBoxStyle = value; }
    TPanel* ConfigurationBoxPanel() const { return m_configurationBoxPanel; }
    void SetConfigurationBoxPanel(TPanel* value) { m_configurationBoxPanel = value; }
    const std::string& ConfigurationBoxMessage() const { return m_configurationBoxMessage; }
    void SetConfigurationBoxMessage(std::string value) { m_configurationBoxMessage = std::move(value); }
    bool SystemKeysDisabled() const { return m_systemKeysDisabled; }
    void SetSystemKeysDisabled(bool value) { m_systemKeysDisabled = value; }
    bool PasswordSetting() const { return m_passwordSetting; }
    void SetPasswordSetting(bool value) { m_passwordSetting = value; }
    bool PasswordChecking() const { return m_passwordChecking; }
    void SetPasswordChecking(bool value) { m_passwordChecking = value; }

    // True when the saver's window may close: asks the system's screen-saver
    // password dialog in full-screen mode when the user has the password on;
    // every missing piece of that check lets the window close.
    bool VerifyPassword();

    // The upper-cased second character of the first command-line argument,
    // or empty; derived afresh on every call.
    std::string ModeLetter() const;

    void Loaded() override;
    bool ReadProperty(const TResourceProperty& property, TReaderContext& context) override;

    TOnPreviewEvent OnPreviewActive;
    TOnMainSaverEvent OnMainSaverActive;
    TOnConfigBoxEvent OnConfigBoxActive;
    TOnPasswordSetEvent OnPasswordSet;
    TOnBeforePreviewEvent OnBeforePreviewActive;
    TOnBeforeMainSaverEvent OnBeforeMainSaverActive;
    TOnBeforeConfigBoxEvent OnBeforeConfigBoxActive;
    TOnBeforePasswordSetEvent OnBeforePasswordSet;

private:
    friend struct TWindowProcRoute;

    // The application window's whole extended style in preview and password
    // change: a topmost tool window, which has no taskbar button.
    static constexpr Win32::LONG_PTR ToolWindowOnTop = Win32::WS_EX_TOOLWINDOW | Win32::WS_EX_TOPMOST;

    void DispatchMode();
    void StartPreview();
    void StartSaver();
    void ShowConfigBox();
    void ShowConfigPanel();
    void ChangePassword();
    void HookWindowProc();
    void UnhookWindowProc();
    void SaverWindowProc(TMessage& message);
    void CloseQueryHook(TObject& sender, bool& canClose);
    std::string SystemDirPath(const std::string& name) const;

    // Null when the component sits in no application (then the host leaves
    // the system alone).
    TWin32Api* Api() const;
    Win32::HWND TaskbarWindow() const;
    // The settings window that started the configuration: the one its
    // switch names, else the window captioned "Display Properties".
    Win32::HWND DisplayPropertiesWindow() const;
    // The top-level owner of the window the configuration switch names;
    // 0 when the switch names no window.
    Win32::HWND SwitchOwnerWindow() const;

    // The form that owns the component; null when the owner is no form.
    TForm* SaverForm { nullptr };
    // Taken at creation: destruction runs while the form and the application
    // are being torn down and must not reach back into them. The command line
    // never changes, so the mode letter derived from the copy is the same.
    TApplication* m_application { nullptr };
    TPlatform* m_platform { nullptr };
    std::string m_firstArgument;
    std::string m_secondArgument;

    bool m_autoEnable { true };
    bool m_autoMaximize { true };
    bool m_autoBorderLess { true };
    bool m_autoOnTop { true };
    bool m_autoStayActive { true };
    bool m_previewWindow { true };
    bool m_mainScreenSaver { true };
    bool m_configurationBox { true };
    TConfigBoxStyle m_configurationBoxStyle { cbsMessageDlg };
    TPanel* m_configurationBoxPanel { nullptr };
    std::string m_configurationBoxMessage {
        "TScreenSaver: answers the screen-saver switches /s /p /c /a for the form it sits on."
    };
    bool m_systemKeysDisabled { true };
    bool m_passwordSetting { true };
    bool m_passwordChecking { true };
    bool m_autoMouseHide { true };
    bool m_autoPanelHide { true };

    // The close-query stand-in outlasts the component on a form that lives
    // on; it holds this weakly and lets the form close once we are gone.
    std::shared_ptr<TScreenSaver*> m_lifetime { std::make_shared<TScreenSaver*>(this) };
    TCloseQueryEvent SavedCloseQuery;
    Win32::LONG_PTR OldWindowProc { 0 };
    std::unique_ptr<TWindowProcRoute> WindowProcInstance;
};

} // namespace Tarvex
