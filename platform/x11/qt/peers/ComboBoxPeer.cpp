/*
 * Keeps a QComboBox and the model's combo box in step, with user picks and typing going to the
 * model as index and text, and Apply writing items, index and text back.
 */
#include "platform/x11/qt/peers/ComboBoxPeer.h"

#include "platform/x11/qt/QtText.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace Tarvex {

TQtComboBoxPeer::TQtComboBoxPeer(TComboBox& control, TQtPeerHost& host)
    : TQtControlPeer(control, host, new QComboBox(host.ParentWidgetFor(control)))
    , m_comboBox(control)
{
    QComboBox* combo = Typed();
    combo->setEditable(control.Style() != TComboBoxStyle::csDropDownList);
    // Model writes are made with the signals blocked: what arrives here is
    // the user's.
    QObject::connect(combo, &QComboBox::currentIndexChanged, Context(),
        [this](int index) { Host().Guarded([this, index] { m_comboBox.SetItemIndex(index); }); });
    // Qt emits this only for an editable box, so a csDropDownList reports by index alone.
    QObject::connect(combo, &QComboBox::editTextChanged, Context(),
        [this](const QString& text) { Host().Guarded([this, &text] { m_comboBox.SetText(FromQString(text)); }); });
}

QComboBox* TQtComboBoxPeer::Typed() const { return static_cast<QComboBox*>(Widget()); }

void TQtComboBoxPeer::ApplyValue()
{
    QComboBox* combo = Typed();
    const QSignalBlocker quiet(combo);
    if (m_items != m_comboBox.Items()) {
        m_items = m_comboBox.Items();
        combo->clear();
        for (const std::string& item : m_items)
            combo->addItem(ToQString(item));
    }
    // After a refill Qt has selected the first item by itself: with a model index of -1, the box
    // stands at 0 until this puts it back.
    if (combo->currentIndex() != m_comboBox.ItemIndex())
        combo->setCurrentIndex(m_comboBox.ItemIndex());
    // Text goes last, because setting the index replaces the edit text with that item's.
    if (combo->isEditable()) {
        const QString text = ToQString(m_comboBox.Text());
        if (combo->currentText() != text)
            combo->setEditText(text);
    }
}

} // namespace Tarvex
