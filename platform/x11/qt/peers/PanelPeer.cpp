#include "platform/x11/qt/peers/PanelPeer.h"

#include <QFrame>

namespace Tarvex {

namespace {

int FrameOf(TBevelCut bevel)
{
    switch (bevel) {
    case TBevelCut::bvRaised:
        return QFrame::Panel | QFrame::Raised;
    case TBevelCut::bvLowered:
        return QFrame::Panel | QFrame::Sunken;
    default:
        return QFrame::NoFrame;
    }
}

} // namespace

TQtPanelPeer::TQtPanelPeer(TPanel& control, TQtPeerHost& host)
    : TQtControlPeer(control, host, new QFrame(host.ParentWidgetFor(control)))
    , m_panel(control)
{
    Typed()->setAutoFillBackground(true);
}

QFrame* TQtPanelPeer::Typed() const { return static_cast<QFrame*>(Widget()); }

void TQtPanelPeer::ApplyValue()
{
    const int frame = FrameOf(m_panel.BevelOuter());
    if (Typed()->frameStyle() != frame)
        Typed()->setFrameStyle(frame);
}

} // namespace Tarvex
