#pragma once

#include "platform/ui/Dialogs.h"
#include "platform/x11/DialogModule.h"

#include <iosfwd>
#include <memory>
#include <optional>

namespace Tarvex {

// A rain mode's message boxes: Qt's, from the dialog module, loaded by the
// first box. Without the module the text goes to the error stream, with the
// reason, so that nothing the program has to say is lost.
class TX11ModuleDialogs final : public TDialogs {
public:
    explicit TX11ModuleDialogs(std::ostream& errors)
        : m_errors(errors)
    {
    }

    void ShowInformation(std::string_view text) override;
    void ShowError(std::string_view text) override;

private:
    // Null when the module cannot be loaded; the reason is said once.
    TDialogs* Boxes();

    std::ostream& m_errors;
    bool m_loadTried { false };
    std::optional<TX11DialogModule> m_module;
    // Made by the module's code: goes before it.
    std::unique_ptr<TDialogs> m_boxes;
};

} // namespace Tarvex
