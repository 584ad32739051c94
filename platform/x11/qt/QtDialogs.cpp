/*
 * Shows a text in a modal Qt box and returns once the user has dismissed it.
 */
#include "platform/x11/qt/QtDialogs.h"

#include "platform/x11/qt/QtSession.h"
#include "platform/x11/qt/QtText.h"

#include <QMessageBox>

namespace Tarvex {

namespace {

void Box(TQtSession& session, QMessageBox::Icon icon, const char* caption, std::string_view text)
{
    // Qt can't make a widget before its application object exists, so the session is asked for it
    // first.
    session.Application();
    QMessageBox box(icon, QString::fromLatin1(caption), ToQString(text), QMessageBox::Ok);
    box.exec();
}

} // namespace

void TQtDialogs::ShowInformation(std::string_view text)
{
    Box(m_session, QMessageBox::Information, "Information", text);
}

void TQtDialogs::ShowError(std::string_view text) { Box(m_session, QMessageBox::Critical, "Error", text); }

} // namespace Tarvex
