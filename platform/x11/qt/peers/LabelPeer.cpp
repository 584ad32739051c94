#include "platform/x11/qt/peers/LabelPeer.h"

#include "platform/x11/qt/QtText.h"

#include <QLabel>

namespace Tarvex {

namespace {

// Text from the top, as the system's static controls draw it.
Qt::Alignment AlignmentOf(TAlignment alignment)
{
    switch (alignment) {
    case TAlignment::taRightJustify:
        return Qt::AlignRight | Qt::AlignTop;
    case TAlignment::taCenter:
        return Qt::AlignHCenter | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

} // namespace

TQtLabelPeer::TQtLabelPeer(TLabel& control, TQtPeerHost& host)
    : TQtControlPeer(control, host, new QLabel(host.ParentWidgetFor(control)))
    , m_label(control)
{
    // A caption is never markup.
    Typed()->setTextFormat(Qt::PlainText);
}

QLabel* TQtLabelPeer::Typed() const { return static_cast<QLabel*>(Widget()); }

void TQtLabelPeer::Clicked()
{
    Host().Guarded([this] { m_label.Click(); });
}

void TQtLabelPeer::ApplyCaption()
{
    const QString caption = ToQString(m_label.Caption());
    if (Typed()->text() != caption)
        Typed()->setText(caption);
}

void TQtLabelPeer::ApplyValue()
{
    QLabel* label = Typed();
    if (label->alignment() != AlignmentOf(m_label.Alignment()))
        label->setAlignment(AlignmentOf(m_label.Alignment()));
    if (label->wordWrap() != m_label.WordWrap())
        label->setWordWrap(m_label.WordWrap());
}

} // namespace Tarvex
