#include "host/ScreenSaver.h"

#include "host/CommandLine.h"
#include "host/WindowGuard.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Platform.h"
#include "platform/ui/resource/FormResource.h"

namespace Tarvex {

namespace {

TApplication* ApplicationAbove(TComponent* component)
{
    for (; component != nullptr; component = component->Owner()) {
        if (auto* application = dynamic_cast<TApplication*>(component))
            return application;
    }
    return nullptr;
}

} // namespace

TScreenSaver::TScreenSaver(TComponent* owner)
    : TComponent(owner)
    , SaverForm(dynamic_cast<TForm*>(owner))
    , m_application(SaverForm != nullptr ? SaverForm->Application() : ApplicationAbove(owner))
    , m_platform(m_application != nullptr ? &m_application->Platform() : nullptr)
{
    if (m_application != nullptr) {
        m_firstArgument = m_application->ParamStr(1);
        m_secondArgument = m_application->ParamStr(2);
    }

    // A component placed in a designer is being designed with its form.
    if (owner != nullptr && owner->Designing())
        SetDesigning(true);
    if (!Designing())
        return;
    if (SaverForm == nullptr)
        throw TFormNotOwner("The TScreenSaver Component does not appear to be on a TForm. What are you trying to do?");
    int savers = 0;
    for (int index = 0; index < owner->ComponentCount(); ++index) {
        if (dynamic_cast<TScreenSaver*>(owner->Components(index)) != nullptr)
            ++savers;
    }
    if (savers > 1)
        throw TDuplicateComponent("Why would you want more than 1 TScreenSaver component on a Form?");
}

TScreenSaver::~TScreenSaver()
{
    if (Designing())
        return;
    UnhookWindowProc();
    TWin32Api* api = Api();
    if (api == nullptr)
        return;
    if (ModeLetter() == "C") {
        api->EnableWindow(DisplayPropertiesWindow(), 1);
        // The dialog it owned is gone already, and the system passed the
        // activation on while the owner was still disabled.
        if (const Win32::HWND owner = SwitchOwnerWindow())
            api->SetForegroundWindow(owner);
    }
    if (m_systemKeysDisabled) {
        std::uint32_t previous = 0;
        api->SystemParametersInfoA(Win32::SPI_SETSCREENSAVERRUNNING, 0, &previous, 0);
    }
    if (m_autoMouseHide)
        api->ShowCursor(1);
}

void TScreenSaver::Register(TComponentClasses& classes)
{
    classes.Register("TScreenSaver", [](TComponent* owner) { return MakeOwned<TScreenSaver>(owner); });
}

std::string TScreenSaver::ModeLetter() const { return ModeLetterOf(m_firstArgument); }

TWin32Api* TScreenSaver::Api() const { return m_platform != nullptr ? &m_platform->Win32() : nullptr; }

Win32::HWND TScreenSaver::TaskbarWindow() const
{
    TWin32Api* api = Api();
    return api != nullptr ? api->FindWindowA(nullptr, m_application->Title().c_str()) : 0;
}

Win32::HWND TScreenSaver::DisplayPropertiesWindow() const
{
    TWin32Api* api = Api();
    if (api == nullptr)
        return 0;
    if (const Win32::HWND owner = SwitchOwnerWindow())
        return owner;
    return api->FindWindowA(nullptr, "Display Properties");
}

Win32::HWND TScreenSaver::SwitchOwnerWindow() const
{
    TWin32Api* api = Api();
    if (api == nullptr || ModeLetter() != "C")
        return 0;
    const std::optional<std::int32_t> number = SwitchWindow(m_firstArgument, m_secondArgument);
    if (!number)
        return 0;
    const Win32::HWND named = WidenedHandle(*number);
    return api->IsWindow(named) != 0 ? api->GetAncestor(named, Win32::GA_ROOTOWNER) : 0;
}

} // namespace Tarvex
