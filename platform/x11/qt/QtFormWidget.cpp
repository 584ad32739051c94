#include "platform/x11/qt/QtFormWidget.h"

#include "platform/ui/Form.h"
#include "platform/x11/qt/QtFormWindow.h"
#include "platform/x11/qt/peers/PeerKeys.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <optional>

namespace Tarvex {

namespace {

std::optional<TMouseButton> ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return TMouseButton::mbLeft;
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    default:
        return std::nullopt;
    }
}

TShiftState MouseShift(const QMouseEvent& event)
{
    TShiftState shift = ShiftOf(event.modifiers().toInt());
    if (event.buttons() & Qt::LeftButton)
        shift |= ssLeft;
    if (event.buttons() & Qt::RightButton)
        shift |= ssRight;
    if (event.buttons() & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

} // namespace

// The surface covers the client area: nothing needs erasing under it, and
// the mouse is followed without a button held, as the form expects.
TQtFormWidget::TQtFormWidget(TQtFormWindow& owner)
    : m_owner(owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
}

void TQtFormWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& area : event->region())
        m_owner.Paint(painter, area);
}

// The model decides: the window goes when the form hides it.
void TQtFormWidget::closeEvent(QCloseEvent* event)
{
    event->ignore();
    m_owner.CloseRequested();
}

void TQtFormWidget::moveEvent(QMoveEvent*) { m_owner.FollowSystem(); }

void TQtFormWidget::resizeEvent(QResizeEvent*) { m_owner.FollowSystem(); }

void TQtFormWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        m_owner.FollowSystem();
}

// Only what lands on the form itself: the controls' widgets keep their
// mouse to themselves.
void TQtFormWidget::mousePressEvent(QMouseEvent* event)
{
    if (const auto button = ButtonOf(event->button())) {
        const QPoint at = event->position().toPoint();
        m_owner.Form().InputMouseDown(*button, MouseShift(*event), at.x(), at.y());
    }
}

void TQtFormWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (const auto button = ButtonOf(event->button())) {
        const QPoint at = event->position().toPoint();
        m_owner.Form().InputMouseUp(*button, MouseShift(*event), at.x(), at.y());
    }
}

void TQtFormWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    m_owner.Form().InputMouseMove(MouseShift(*event), at.x(), at.y());
}

} // namespace Tarvex
