/*
 * Joins a model button to a QPushButton: a Qt click runs the model's Click through the host's
 * guard, and the base's Apply writes caption and default mark back where they differ.
 */
#include "platform/x11/qt/peers/ButtonPeer.h"

#include "platform/x11/qt/QtText.h"

#include <QPushButton>

namespace Tarvex {

TQtButtonPeer::TQtButtonPeer(TButton& control, TQtPeerHost& host)
    : TQtControlPeer(control, host, new QPushButton(host.ParentWidgetFor(control)))
    , m_button(control)
{
    // Enter is the form's to give (a dialog key), never the button's own.
    Typed()->setAutoDefault(false);
    QObject::connect(
        Typed(), &QPushButton::clicked, Context(), [this] { Host().Guarded([this] { m_button.Click(); }); });
}

// The cast holds because the constructor gives the base a QPushButton, and the base never swaps
// its widget.
QPushButton* TQtButtonPeer::Typed() const { return static_cast<QPushButton*>(Widget()); }

void TQtButtonPeer::ApplyCaption()
{
    const QString caption = ToQString(m_button.Caption());
    if (Typed()->text() != caption)
        Typed()->setText(caption);
}

void TQtButtonPeer::ApplyValue()
{
    if (Typed()->isDefault() != m_button.Default())
        Typed()->setDefault(m_button.Default());
}

} // namespace Tarvex
