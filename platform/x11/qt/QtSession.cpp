#include "platform/x11/qt/QtSession.h"

#include <QApplication>

#include <clocale>
#include <string>

namespace Tarvex {

TQtSession::TQtSession() = default;

TQtSession::~TQtSession() = default;

QApplication& TQtSession::Application()
{
    if (!m_application) {
        const char* current = std::setlocale(LC_ALL, nullptr);
        const std::string locale = current != nullptr ? current : "C";
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
        std::setlocale(LC_ALL, locale.c_str());
        // Forms end the program through the model, never because Qt saw its
        // last window hidden.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    return *m_application;
}

} // namespace Tarvex
