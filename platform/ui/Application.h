#pragma once

#include "platform/core/WindowHandle.h"
#include "platform/ui/Component.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace Tarvex {

class TForm;
class TPlatform;

// The application object: title, forms, the message loop and the request
// to end. It owns its forms; the first form created is the main form.
// The platform must outlive it: freeing the forms runs the destructors of
// their components, which may still call the platform.
class TApplication : public TComponent {
public:
    TApplication(TPlatform& platform, std::vector<std::string> arguments);
    // Frees the forms (while the application is still whole, so that their
    // handlers may report errors), then the application's window.
    ~TApplication() override;

    TPlatform& Platform() const { return m_platform; }

    // The command line as the system split it, without the program name:
    // ParamStr(1) is the first argument; empty when there is no such one.
    int ParamCount() const { return static_cast<int>(m_arguments.size()); }
    std::string ParamStr(int index) const;

    // Makes the application's own window, titled with Title.
    void Initialize();
    const std::string& Title() const { return m_title; }
    // Also the caption of the application's own window.
    void SetTitle(std::string title);
    // The application's own (hidden) window, which carries the taskbar
    // button; made by Initialize.
    TWindowHandle Handle() const { return m_handle; }

    // Makes a form: T's constructor reads its resource (its components'
    // Loaded included); then OnCreate fires (an error from it goes to the
    // report); then, if there is none yet, it becomes the main form. An
    // error from T's constructor reaches the caller.
    template <typename T, typename... Args> T* CreateForm(Args&&... args)
    {
        T* form = new T(this, std::forward<Args>(args)...);
        FormCreated(*form);
        return form;
    }
    TForm* MainForm() const { return m_mainForm; }

    // Shows the main form (minimising the application instead when its
    // state is minimised), then runs hand-offs from worker threads and
    // window events until the end is requested. Without a main form it
    // returns at once. An error that escapes anything in the loop goes to
    // the report, and the loop goes on.
    void Run();
    // Whether Run minimised the application instead of showing its main
    // form (the form then stays hidden).
    bool Minimized() const { return m_minimized; }
    // Asks the loop to end; takes effect when the loop next runs.
    void Terminate() { m_terminated = true; }
    bool Terminated() const { return m_terminated; }

    // The default error report: an error that escaped an event handler,
    // shown with its message ("Unknown error" for one that is not a
    // std::exception).
    void HandleException(std::exception_ptr error);

    // Called on every turn of the loop, which then turns at least every
    // 10 ms; a driver feeds input from here. Without it the loop sleeps
    // until an event or a hand-off comes.
    std::function<void()> OnIdle;

private:
    void FormCreated(TForm& form);

    TPlatform& m_platform;
    std::vector<std::string> m_arguments;
    std::string m_title;
    TWindowHandle m_handle { 0 };
    TForm* m_mainForm { nullptr };
    bool m_terminated { false };
    bool m_minimized { false };
};

} // namespace Tarvex
