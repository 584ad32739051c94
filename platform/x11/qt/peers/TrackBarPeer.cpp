#include "platform/x11/qt/peers/TrackBarPeer.h"

#include <QSignalBlocker>
#include <QSlider>

namespace Tarvex {

namespace {

QSlider::TickPosition TickSide(TTickMark marks)
{
    switch (marks) {
    case TTickMark::tmTopLeft:
        return QSlider::TicksAbove;
    case TTickMark::tmBoth:
        return QSlider::TicksBothSides;
    default:
        return QSlider::TicksBelow;
    }
}

} // namespace

TQtTrackBarPeer::TQtTrackBarPeer(TTrackBar& control, TQtPeerHost& host)
    : TQtControlPeer(control, host, new QSlider(Qt::Horizontal, host.ParentWidgetFor(control)))
    , m_trackBar(control)
{
    // Model writes are made with the signals blocked: what arrives here is
    // the user's.
    QObject::connect(Typed(), &QSlider::valueChanged, Context(),
        [this](int position) { Host().Guarded([this, position] { m_trackBar.SetPosition(position); }); });
}

QSlider* TQtTrackBarPeer::Typed() const { return static_cast<QSlider*>(Widget()); }

void TQtTrackBarPeer::ApplyValue()
{
    QSlider* slider = Typed();
    const QSignalBlocker quiet(slider);
    if (slider->minimum() != m_trackBar.Min() || slider->maximum() != m_trackBar.Max())
        slider->setRange(m_trackBar.Min(), m_trackBar.Max());
    if (slider->pageStep() != m_trackBar.PageSize())
        slider->setPageStep(m_trackBar.PageSize());
    if (slider->tickInterval() != m_trackBar.Frequency())
        slider->setTickInterval(m_trackBar.Frequency());
    if (slider->tickPosition() != TickSide(m_trackBar.TickMarks()))
        slider->setTickPosition(TickSide(m_trackBar.TickMarks()));
    if (slider->value() != m_trackBar.Position())
        slider->setValue(m_trackBar.Position());
}

} // namespace Tarvex
