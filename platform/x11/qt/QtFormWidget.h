#pragma once

#include <QWidget>

namespace Tarvex {

class TQtFormWindow;

// A form's top-level widget: its client area shows the form's surface, and
// what the window system does to it (closing, moving, resizing, the mouse
// over the form itself) goes to the form window.
class TQtFormWidget final : public QWidget {
public:
    explicit TQtFormWidget(TQtFormWindow& owner);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    TQtFormWindow& m_owner;
};

} // namespace Tarvex
