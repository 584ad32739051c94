#include "platform/x11/qt/QtSession.h"

#include "platform/x11/qt/QtPanelFaces.h"
#include "platform/x11/qt/QtPanelStyle.h"
#include "platform/x11/qt/QtWaylandSettle.h"

#include <QApplication>

#include <clocale>
#include <string>

namespace Tarvex {

TQtSession::TQtSession() = default;

TQtSession::~TQtSession()
{
    if (m_application)
        SettleWaylandEventThreads(std::chrono::milliseconds(250));
}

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
        // The panel was laid out for the classic metrics (13-pixel check
        // boxes, group captions in the frame's top line); a style the user
        // asks for by name still wins.
        if (qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE"))
            QApplication::setStyle(new TQtPanelStyle);
        AddPanelFaces();
    }
    return *m_application;
}

} // namespace Tarvex
