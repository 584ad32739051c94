#include "host/ScreenSaver.h"

#include "host/CommandLine.h"
#include "host/SystemLibrary.h"
#include "platform/core/Registry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Platform.h"

namespace Tarvex {

void TScreenSaver::CloseQueryHook(TObject& sender, bool& canClose)
{
    bool ok = true;
    if (SavedCloseQuery)
        SavedCloseQuery(sender, ok);
    if (!VerifyPassword())
        ok = false;
    canClose = ok;
}

bool TScreenSaver::VerifyPassword()
{
    TWin32Api* api = Api();
    if (api == nullptr)
        return true;
    // Taken before anything else: the password dialog belongs to the window
    // that was in front when the close was asked for.
    const Win32::HWND foreground = api->GetForegroundWindow();
    if (m_autoMouseHide)
        api->ShowCursor(1);
    if (ModeLetter() != "S")
        return true;

    // Every missing piece lets the window close: a saver must never lock the
    // user out because the system lacks its password service.
    TRegistry registry(m_platform->Registry());
    if (!registry.OpenKey("Control Panel\\Desktop", false))
        return true;
    try {
        if (!registry.ValueExists("ScreenSaveUsePassword") || registry.ReadInteger("ScreenSaveUsePassword") == 0)
            return true;
    } catch (const ERegistryException&) {
        // Not a 32-bit integer: the setting cannot be read, so it is not on.
        return true;
    }
    const TSystemLibrary library(*api, SystemDirPath("PASSWORD.CPL"), "PASSWORD.CPL");
    const Win32::FARPROC verify = library.Entry("VerifyScreenSavePwd");
    if (verify == 0)
        return true;
    // The service answers a one-byte truth value; the rest of the register
    // is whatever it happened to hold.
    if ((api->CallVerifyScreenSavePwd(verify, foreground) & 0xFF) != 0)
        return true;
    if (m_autoMouseHide)
        api->ShowCursor(0);
    return false;
}

std::string TScreenSaver::SystemDirPath(const std::string& name) const
{
    std::string path;
    if (TWin32Api* api = Api()) {
        char buffer[Win32::MAX_PATH] {};
        const Win32::UINT length = api->GetSystemDirectoryA(buffer, Win32::MAX_PATH);
        // A length as large as the buffer means the path did not fit, and
        // the buffer holds no path.
        if (length < Win32::MAX_PATH)
            path.assign(buffer, length);
    }
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    return path + name;
}

void TScreenSaver::ChangePassword()
{
    Fire(OnBeforePasswordSet, *this);
    TWin32Api* api = Api();
    if (m_passwordSetting && api != nullptr) {
        api->ShowWindow(TaskbarWindow(), Win32::SW_HIDE);
        if (SaverForm != nullptr)
            SaverForm->SetWindowState(TWindowState::wsMinimized);
        api->SetWindowLongPtrA(m_application->Handle(), Win32::GWL_EXSTYLE, ToolWindowOnTop);
        const Win32::HWND parent = WidenedHandle(ReadDecimal(m_secondArgument).value_or(0));
        const TSystemLibrary library(*api, SystemDirPath("MPR.DLL"), "MPR.DLL");
        if (const Win32::FARPROC change = library.Entry("PwdChangePasswordA"))
            api->CallPwdChangePasswordA(change, "SCRSAVE", parent, 0, 0);
    }
    Fire(OnPasswordSet, *this);
    if (m_passwordSetting && m_application != nullptr)
        m_application->Terminate();
}

} // namespace Tarvex
