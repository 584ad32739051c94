#pragma once

#include "platform/ui/Dialogs.h"

namespace Tarvex {

class TWin32FormHost;

// The system's message boxes, owned by whichever of the program's windows
// is active, so that they stay in front of it and it waits for them. An
// error is captioned with the application's title, as the class library's
// report is.
class TWin32Dialogs final : public TDialogs {
public:
    explicit TWin32Dialogs(const TWin32FormHost& forms)
        : m_forms(forms)
    {
    }

    void ShowInformation(std::string_view text) override;
    void ShowError(std::string_view text) override;

private:
    const TWin32FormHost& m_forms;
};

} // namespace Tarvex
