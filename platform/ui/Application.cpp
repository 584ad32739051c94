#include "platform/ui/Application.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/ui/ApplicationHost.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Platform.h"

namespace Tarvex {

namespace {
// How often an idle handler runs while nothing else happens.
constexpr int IdleTurnMs = 10;
}

TApplication::TApplication(TPlatform& platform, std::vector<std::string> arguments)
    : TComponent(nullptr)
    , m_platform(platform)
    , m_arguments(std::move(arguments))
{
}

TApplication::~TApplication()
{
    DestroyComponents();
    m_mainForm = nullptr;
    if (m_handle != 0)
        m_platform.ApplicationHost().DestroyApplicationWindow(m_handle);
}

std::string TApplication::ParamStr(int index) const
{
    if (index < 1 || index > ParamCount())
        return {};
    return m_arguments[static_cast<std::size_t>(index - 1)];
}

void TApplication::Initialize()
{
    if (m_handle == 0)
        m_handle = m_platform.ApplicationHost().CreateApplicationWindow(m_title);
}

void TApplication::SetTitle(std::string title)
{
    m_title = std::move(title);
    if (m_handle != 0)
        m_platform.ApplicationHost().SetApplicationTitle(m_handle, m_title);
}

void TApplication::FormCreated(TForm& form)
{
    try {
        form.DoCreate();
    } catch (...) {
        HandleException(std::current_exception());
    }
    if (!m_mainForm)
        m_mainForm = &form;
}

void TApplication::Run()
{
    if (!m_mainForm)
        return;
    try {
        if (m_mainForm->WindowState() == TWindowState::wsMinimized) {
            m_minimized = true;
            m_mainForm->Hide();
        } else {
            m_mainForm->ShowForm();
        }
    } catch (...) {
        HandleException(std::current_exception());
    }
    while (!m_terminated) {
        try {
            Fire(OnIdle);
            // Only dispatched messages make the loop look again before it
            // waits, which returns at once for what is queued: each look costs
            // a request under Wine (docs/waits-under-wine.md).
            m_platform.MainThread().RunPending();
            // Without an idle handler to call, only an event or a hand-off
            // brings work: a timed wait would wake the thread for nothing.
            if (!m_platform.ApplicationHost().DispatchEvents() && !m_terminated)
                m_platform.ApplicationHost().WaitForEvents(m_platform.MainThread(), OnIdle ? IdleTurnMs : -1);
        } catch (...) {
            HandleException(std::current_exception());
        }
    }
}

void TApplication::HandleException(std::exception_ptr error)
{
    std::string message = "Unknown error";
    if (!error) {
        m_platform.Dialogs().ShowError(message);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    m_platform.Dialogs().ShowError(message);
}

} // namespace Tarvex
