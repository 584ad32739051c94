#include "platform/x11/qt/peers/GroupBoxPeer.h"

#include "platform/x11/qt/QtText.h"

#include <QGroupBox>

namespace Tarvex {

TQtGroupBoxPeer::TQtGroupBoxPeer(TGroupBox& control, TQtPeerHost& host)
    : TQtControlPeer(control, host, new QGroupBox(host.ParentWidgetFor(control)))
    , m_groupBox(control)
{
}

QGroupBox* TQtGroupBoxPeer::Typed() const { return static_cast<QGroupBox*>(Widget()); }

void TQtGroupBoxPeer::ApplyCaption()
{
    const QString caption = ToQString(m_groupBox.Caption());
    if (Typed()->title() != caption)
        Typed()->setTitle(caption);
}

} // namespace Tarvex
