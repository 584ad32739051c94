#pragma once

#include "platform/ui/Dialogs.h"

#include <functional>
#include <string>
#include <vector>

namespace Tarvex {

struct THeadlessDialog {
    enum class TKind { Information, Error };
    TKind Kind { TKind::Information };
    std::string Text;
    friend bool operator==(const THeadlessDialog&, const THeadlessDialog&) = default;
};

// Message boxes that record their text and close at once, as if the user
// had pressed OK straight away.
class THeadlessDialogs final : public TDialogs {
public:
    void ShowInformation(std::string_view text) override;
    void ShowError(std::string_view text) override;

    // Every box shown so far, in order.
    const std::vector<THeadlessDialog>& Shown() const { return m_shown; }
    // Runs while a box is up (it is already in Shown()), so that a test can
    // look at the program's state during the modal box.
    void SetWhileShown(std::function<void(const THeadlessDialog&)> whileShown) { m_whileShown = std::move(whileShown); }

private:
    void Show(THeadlessDialog::TKind kind, std::string_view text);

    std::vector<THeadlessDialog> m_shown;
    std::function<void(const THeadlessDialog&)> m_whileShown;
};

} // namespace Tarvex
