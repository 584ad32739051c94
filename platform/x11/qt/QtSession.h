#pragma once

#include <memory>

class QApplication;

namespace Tarvex {

// The program's one Qt application, made on the first request, so that a
// mode that never shows a widget never starts the toolkit. It keeps the
// argument storage Qt holds on to ("tarvex" as the program name) and must
// outlive every widget. The C library's locale is left as it was found:
// Qt would take the user's, and text and numbers would read differently
// with and without a dialog.
class TQtSession {
public:
    TQtSession();
    ~TQtSession();
    TQtSession(const TQtSession&) = delete;
    TQtSession& operator=(const TQtSession&) = delete;

    QApplication& Application();

private:
    char m_programName[7] { 't', 'a', 'r', 'v', 'e', 'x', '\0' };
    char* m_argv[2] { m_programName, nullptr };
    int m_argc { 1 };
    std::unique_ptr<QApplication> m_application;
};

} // namespace Tarvex
