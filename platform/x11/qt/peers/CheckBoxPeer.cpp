#include "platform/x11/qt/peers/CheckBoxPeer.h"

#include "platform/x11/qt/QtText.h"

#include <QCheckBox>

namespace Tarvex {

TQtCheckBoxPeer::TQtCheckBoxPeer(TCheckBox& control, TQtPeerHost& host)
    : TQtControlPeer(control, host, new QCheckBox(host.ParentWidgetFor(control)))
    , m_checkBox(control)
{
    // The model's click toggles and then fires OnClick. The box has already
    // toggled, so the model is set to the other state first (without
    // showing it), and its click then lands on what the box shows.
    QObject::connect(Typed(), &QCheckBox::clicked, Context(), [this](bool checked) {
        {
            const TEcho echo(*this);
            m_checkBox.SetChecked(!checked);
        }
        Host().Guarded([this] { m_checkBox.Click(); });
    });
}

QCheckBox* TQtCheckBoxPeer::Typed() const { return static_cast<QCheckBox*>(Widget()); }

void TQtCheckBoxPeer::ApplyCaption()
{
    const QString caption = ToQString(m_checkBox.Caption());
    if (Typed()->text() != caption)
        Typed()->setText(caption);
}

void TQtCheckBoxPeer::ApplyValue()
{
    if (!Echoing() && Typed()->isChecked() != m_checkBox.Checked())
        Typed()->setChecked(m_checkBox.Checked());
}

} // namespace Tarvex
