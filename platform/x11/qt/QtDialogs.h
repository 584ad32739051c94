#pragma once

#include "platform/ui/Dialogs.h"

namespace Tarvex {

class TQtSession;

// Qt's message boxes, modal, each with one OK button; the toolkit is
// started by the first one, so that a rain mode can still show an error.
class TQtDialogs final : public TDialogs {
public:
    explicit TQtDialogs(TQtSession& session)
        : m_session(session)
    {
    }

    void ShowInformation(std::string_view text) override;
    void ShowError(std::string_view text) override;

private:
    TQtSession& m_session;
};

} // namespace Tarvex
