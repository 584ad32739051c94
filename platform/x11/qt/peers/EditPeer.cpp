#include "platform/x11/qt/peers/EditPeer.h"

#include "platform/x11/qt/QtText.h"

#include <QLineEdit>

namespace Tarvex {

TQtEditPeer::TQtEditPeer(TEdit& control, TQtPeerHost& host)
    : TQtControlPeer(control, host, new QLineEdit(host.ParentWidgetFor(control)))
    , m_edit(control)
{
    // Only the user's edits: setText from the model does not emit it.
    QObject::connect(Typed(), &QLineEdit::textEdited, Context(), [this](const QString&) { TakeWidgetValue(); });
}

QLineEdit* TQtEditPeer::Typed() const { return static_cast<QLineEdit*>(Widget()); }

void TQtEditPeer::TakeWidgetValue()
{
    std::string text = FromQString(Typed()->text());
    if (text != m_edit.Text())
        Host().Guarded([&] { m_edit.SetText(std::move(text)); });
}

// Written only when it differs: a rewrite would move the cursor to the end
// while the user types.
void TQtEditPeer::ApplyValue()
{
    if (Echoing())
        return;
    const QString text = ToQString(m_edit.Text());
    if (Typed()->text() != text)
        Typed()->setText(text);
}

} // namespace Tarvex
