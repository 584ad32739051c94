#include "host/WindowGuard.h"

#include "platform/ui/Form.h"

namespace Tarvex {

Win32::LRESULT TARVEX_WNDPROC_CALL TWindowProcRoute::Procedure(
    Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam)
{
    TWin32Api* api = TWin32Api::Delivering();
    auto* route = api != nullptr ? static_cast<TWindowProcRoute*>(api->GetPropA(window, PropertyName)) : nullptr;
    if (route == nullptr)
        return 0;
    TMessage record { .Msg = message, .WParam = wParam, .LParam = lParam };
    route->Saver.SaverWindowProc(record);
    return record.Result;
}

void TScreenSaver::HookWindowProc()
{
    TWin32Api* api = Api();
    if (Owner() == nullptr || SaverForm == nullptr || api == nullptr)
        return;
    const Win32::HWND window = SaverForm->Handle();
    OldWindowProc = api->GetWindowLongPtrA(window, Win32::GWL_WNDPROC);
    WindowProcInstance = std::make_unique<TWindowProcRoute>(TWindowProcRoute { .Saver = *this, .Window = window });
    // The property first: from the moment the procedure is in place, every
    // message must find its way to us.
    api->SetPropA(window, TWindowProcRoute::PropertyName, WindowProcInstance.get());
    api->SetWindowLongPtrA(window, Win32::GWL_WNDPROC, reinterpret_cast<Win32::LONG_PTR>(&TWindowProcRoute::Procedure));
}

void TScreenSaver::UnhookWindowProc()
{
    TWin32Api* api = Api();
    if (WindowProcInstance != nullptr && api != nullptr) {
        const Win32::HWND window = WindowProcInstance->Window;
        // Freed with its form the component has no owner, and the window is
        // normally gone by then; should it still route through us, it is put
        // back all the same, or it would call into a freed record.
        const bool stillRouted = Owner() == nullptr && api->IsWindow(window) != 0
            && api->GetWindowLongPtrA(window, Win32::GWL_WNDPROC)
                == reinterpret_cast<Win32::LONG_PTR>(&TWindowProcRoute::Procedure);
        if ((Owner() != nullptr && OldWindowProc != 0) || stillRouted) {
            api->SetWindowLongPtrA(window, Win32::GWL_WNDPROC, OldWindowProc);
            api->RemovePropA(window, TWindowProcRoute::PropertyName);
        }
    }
    WindowProcInstance.reset();
    OldWindowProc = 0;
}

void TScreenSaver::SaverWindowProc(TMessage& message)
{
    TWin32Api* api = Api();
    if (Owner() == nullptr || SaverForm == nullptr || api == nullptr)
        return;
    const Win32::HWND window = SaverForm->Handle();
    if (message.Msg == Win32::WM_SYSCOMMAND && message.WParam == Win32::SC_SCREENSAVE) {
        // Another saver must not start over this one.
        message.Result = 0;
        return;
    }
    if (message.Msg == Win32::WM_ACTIVATE && message.WParam == Win32::WA_INACTIVE && m_autoStayActive) {
        // Take the front back: tell every window it is active with us as the
        // other window, let the system run, then ask for the foreground.
        message.Result = 0;
        api->PostMessageA(
            Win32::HWND_BROADCAST, Win32::WM_ACTIVATE, Win32::WA_ACTIVE, static_cast<Win32::LPARAM>(window));
        api->Sleep(0);
        api->SetForegroundWindow(window);
        return;
    }
    message.Result = api->CallWindowProcA(
        reinterpret_cast<Win32::WNDPROC>(OldWindowProc), window, message.Msg, message.WParam, message.LParam);
}

} // namespace Tarvex
