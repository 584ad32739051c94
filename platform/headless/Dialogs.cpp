#include "platform/headless/Dialogs.h"

namespace Tarvex {

void THeadlessDialogs::ShowInformation(std::string_view text) { Show(THeadlessDialog::TKind::Information, text); }

void THeadlessDialogs::ShowError(std::string_view text) { Show(THeadlessDialog::TKind::Error, text); }

void THeadlessDialogs::Show(THeadlessDialog::TKind kind, std::string_view text)
{
    m_shown.push_back(THeadlessDialog { kind, std::string(text) });
    // A copy: the callback may be replaced while it runs. The record is
    // copied too, since a box shown from inside the callback grows m_shown.
    if (auto whileShown = m_whileShown) {
        const THeadlessDialog shown = m_shown.back();
        whileShown(shown);
    }
}

} // namespace Tarvex
