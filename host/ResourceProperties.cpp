/*
 * Fills the saver's fields from a form resource, one property a call. A name is tried against the
 * table of switches, then the table of events, then the configuration box properties, and what
 * none of them takes goes on to TComponent. Values are only stored here: Loaded acts on them
 * afterwards, choosing the box style and starting the mode.
 */
#include "host/ScreenSaver.h"

#include "platform/ui/Panel.h"
#include "platform/ui/resource/FormResource.h"
#include "platform/ui/resource/ResourceValues.h"

#include <string_view>

namespace Tarvex {

bool TScreenSaver::ReadProperty(const TResourceProperty& property, TReaderContext& context)
{
    struct TFlag {
        std::string_view Name;
        bool TScreenSaver::*Field;
    };
    // Pointers to members let one loop set any switch, so a new one needs only its bool field and
    // a row here.
    static constexpr TFlag Flags[] = {
        { "AutoEnable", &TScreenSaver::m_autoEnable },
        { "AutoMaximize", &TScreenSaver::m_autoMaximize },
        { "AutoBorderLess", &TScreenSaver::m_autoBorderLess },
        { "AutoOnTop", &TScreenSaver::m_autoOnTop },
        { "AutoStayActive", &TScreenSaver::m_autoStayActive },
        { "AutoMouseHide", &TScreenSaver::m_autoMouseHide },
        { "AutoPanelHide", &TScreenSaver::m_autoPanelHide },
        { "PreviewWindow", &TScreenSaver::m_previewWindow },
        { "MainScreenSaver", &TScreenSaver::m_mainScreenSaver },
        { "ConfigurationBox", &TScreenSaver::m_configurationBox },
        { "SystemKeysDisabled", &TScreenSaver::m_systemKeysDisabled },
        { "PasswordSetting", &TScreenSaver::m_passwordSetting },
        { "PasswordChecking", &TScreenSaver::m_passwordChecking },
    };
    struct TEventSlot {
        std::string_view Name;
        TNotifyEvent TScreenSaver::*Field;
    };
    // Each slot here is a TNotifyEvent; an event with other parameters does not fit this table and
    // needs a branch of its own.
    static constexpr TEventSlot Events[] = {
        { "OnPreviewActive", &TScreenSaver::OnPreviewActive },
        { "OnMainSaverActive", &TScreenSaver::OnMainSaverActive },
        { "OnConfigBoxActive", &TScreenSaver::OnConfigBoxActive },
        { "OnPasswordSet", &TScreenSaver::OnPasswordSet },
        { "OnBeforePreviewActive", &TScreenSaver::OnBeforePreviewActive },
        { "OnBeforeMainSaverActive", &TScreenSaver::OnBeforeMainSaverActive },
        { "OnBeforeConfigBoxActive", &TScreenSaver::OnBeforeConfigBoxActive },
        { "OnBeforePasswordSet", &TScreenSaver::OnBeforePasswordSet },
    };

    for (const TFlag& flag : Flags) {
        if (PropertyIs(property, flag.Name)) {
            this->*flag.Field = BoolValue(property);
            return true;
        }
    }
    for (const TEventSlot& event : Events) {
        if (PropertyIs(property, event.Name)) {
            // The resource gives a handler's name, and the context supplies the TNotifyEvent that
            // goes with it.
            this->*event.Field = context.Handler<TNotifyEvent>(IdentifierValue(property));
            return true;
        }
    }
    if (PropertyIs(property, "ConfigurationBoxStyle")) {
        m_configurationBoxStyle =
            EnumValue<TConfigBoxStyle>(property, { { "cbsMessageDlg", cbsMessageDlg }, { "cbsPanel", cbsPanel } });
        return true;
    }
    // The fixup holds this, so the saver must still exist when it runs. A component that is not a
    // TPanel becomes null, and Loaded then falls back to the message box even if cbsPanel was
    // read.
    if (PropertyIs(property, "ConfigurationBoxPanel")) {
        // The panel may come later in the resource; Loaded checks what it
        // resolved to.
        context.AddFixup(IdentifierValue(property),
            [this](TComponent* component) { m_configurationBoxPanel = dynamic_cast<TPanel*>(component); });
        return true;
    }
    if (PropertyIs(property, "ConfigurationBoxMessage")) {
        m_configurationBoxMessage = StringValue(property);
        return true;
    }
    return TComponent::ReadProperty(property, context);
}

} // namespace Tarvex
