/*
 * Starts the two modes that show the saver's form, as DispatchMode chooses: "P" moves it into the
 * window named by the second argument, "S" makes it the running saver. Both fire a "before" event
 * first and the "active" event at the end, even when the mode itself is switched off. StartSaver
 * also puts the password check in front of the form's close query.
 */
#include "host/ScreenSaver.h"

#include "host/CommandLine.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Platform.h"

#include <memory>

namespace Tarvex {

namespace {

constexpr int PreviewWidth = 152;
constexpr int PreviewHeight = 112;

} // namespace

void TScreenSaver::StartPreview()
{
    Fire(OnBeforePreviewActive, *this);
    TWin32Api* api = Api();
    if (m_previewWindow && api != nullptr) {
        api->ShowWindow(TaskbarWindow(), Win32::SW_HIDE);
        api->SetWindowLongPtrA(m_application->Handle(), Win32::GWL_EXSTYLE, ToolWindowOnTop);
        const Win32::HWND form = SaverForm != nullptr ? SaverForm->Handle() : 0;
        const std::optional<std::int32_t> argument = ReadDecimal(m_secondArgument);
        const Win32::HWND preview = WidenedHandle(argument.value_or(0));
        // A missing or unreadable argument counts as -1 here and is refused like a written "-1";
        // the 0 used for preview above never decides this.
        bool placed = argument.value_or(-1) != -1 && api->IsWindow(preview) != 0;
        if (placed) {
            // The styles are set before SetParent, which does not set WS_CHILD itself. WS_DISABLED
            // keeps mouse and keyboard input away from the form.
            api->SetWindowLongPtrA(form, Win32::GWL_STYLE,
                api->GetWindowLongPtrA(preview, Win32::GWL_STYLE) | Win32::WS_CHILD | Win32::WS_DISABLED);
            api->SetWindowLongPtrA(form, Win32::GWL_EXSTYLE, api->GetWindowLongPtrA(preview, Win32::GWL_EXSTYLE));
            // The window can go between the check and the move into it; the
            // form would then run on, unseen, with nothing to end it.
            placed = api->SetParent(form, preview) != 0 || form == 0;
        }
        if (placed) {
            if (SaverForm != nullptr) {
                SaverForm->SetPosition(TPosition::poDesigned);
                if (m_autoMaximize) {
                    SaverForm->SetWidth(m_platform->Screen().Width());
                    SaverForm->SetHeight(m_platform->Screen().Height());
                }
                // The scale is taken from the width just set, so on a 1024 by 768 screen it is
                // 152/1024. In proportion the height would be 114, hence the fixed size set
                // afterwards.
                SaverForm->ScaleBy(PreviewWidth, SaverForm->Width());
                SaverForm->SetWidth(PreviewWidth);
                SaverForm->SetHeight(PreviewHeight);
                SaverForm->SetTop(0);
                SaverForm->SetLeft(0);
            }
        } else {
            Fire(OnPreviewActive, *this);
            m_application->Terminate();
        }
    }
    Fire(OnPreviewActive, *this);
}

void TScreenSaver::StartSaver()
{
    Fire(OnBeforeMainSaverActive, *this);
    // The form's own handler is kept for CloseQueryHook, which asks it first. This must happen
    // once per form: a second pass would save the hook as its own predecessor.
    if (m_passwordChecking && SaverForm != nullptr) {
        if (SaverForm->OnCloseQuery)
            SavedCloseQuery = SaverForm->OnCloseQuery;
        // The form keeps this handler, so it holds a weak_ptr instead of this; once m_lifetime is
        // gone it leaves canClose untouched.
        SaverForm->OnCloseQuery = [lifetime = std::weak_ptr(m_lifetime)](TObject& sender, bool& canClose) {
            if (const std::shared_ptr<TScreenSaver*> saver = lifetime.lock())
                (*saver)->CloseQueryHook(sender, canClose);
        };
    }
    TWin32Api* api = Api();
    if (m_mainScreenSaver && api != nullptr) {
        api->ShowWindow(TaskbarWindow(), Win32::SW_HIDE);
        if (m_systemKeysDisabled) {
            std::uint32_t previous = 0;
            // On Windows 9x this makes the system ignore Ctrl+Alt+Del and Alt+Tab.
            api->SystemParametersInfoA(Win32::SPI_SETSCREENSAVERRUNNING, 1, &previous, 0);
        }
        // ShowCursor keeps a count: VerifyPassword raises it for the password dialog and lowers it
        // again when the password is refused.
        if (m_autoMouseHide)
            api->ShowCursor(0);
        if (SaverForm != nullptr) {
            if (m_autoMaximize)
                SaverForm->SetWindowState(TWindowState::wsMaximized);
            if (m_autoBorderLess)
                SaverForm->SetBorderStyle(TFormBorderStyle::bsNone);
            if (m_autoOnTop)
                SaverForm->SetFormStyle(TFormStyle::fsStayOnTop);
        }
    }
    HookWindowProc();
    Fire(OnMainSaverActive, *this);
}

} // namespace Tarvex
