#include "platform/x11/qt/peers/ControlPeer.h"

#include "platform/x11/qt/QtPanelFaces.h"
#include "platform/x11/qt/QtText.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace Tarvex {

namespace {

bool SameFont(const TFont& a, const TFont& b)
{
    return a.Name == b.Name && a.Style == b.Style && a.Size == b.Size && a.Color == b.Color;
}

// The model's sizes are points at 96 dots per inch: the pixel size is what
// the glyphs must have, whatever dots per inch the screen claims.
QFont QtFontOf(const TFont& font)
{
    QFont qtFont(PanelFamily(font.Name));
    qtFont.setPixelSize(std::max(1, font.PixelHeight()));
    qtFont.setBold(font.Style.Contains(TFontStyle::fsBold));
    qtFont.setItalic(font.Style.Contains(TFontStyle::fsItalic));
    qtFont.setUnderline(font.Style.Contains(TFontStyle::fsUnderline));
    qtFont.setStrikeOut(font.Style.Contains(TFontStyle::fsStrikeOut));
    return qtFont;
}

// The control's place in the widget it sits in: the containers between
// it and that widget have none of their own.
TRect PlaceInParentWidget(const TControl& control, const QWidget* parentWidget)
{
    int left = control.Left();
    int top = control.Top();
    for (const TControl* up = control.Parent(); up != nullptr && up->Parent() != nullptr; up = up->Parent()) {
        const auto* peer = dynamic_cast<const TQtControlPeer*>(up->Peer());
        if (peer != nullptr && peer->Widget() == parentWidget)
            break;
        left += up->Left();
        top += up->Top();
    }
    return TRect { left, top, left + control.Width(), top + control.Height() };
}

Qt::CursorShape CursorShapeOf(TCursor cursor)
{
    switch (cursor) {
    case TCursor::crHandPoint:
        return Qt::PointingHandCursor;
    case TCursor::crNone:
        return Qt::BlankCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

TQtControlPeer::TQtControlPeer(TControl& control, TQtPeerHost& host, QWidget* widget)
    : m_control(control)
    , m_host(host)
    , m_widget(widget)
    , m_context(std::make_unique<QObject>())
{
    m_widget->setObjectName(QString::fromStdString(control.Name()));
    // What lands on a control is that control's, never the form's too.
    m_widget->setAttribute(Qt::WA_NoMousePropagation);
    m_control.SetPeer(this);
}

TQtControlPeer::~TQtControlPeer()
{
    if (m_control.Peer() == this)
        m_control.SetPeer(nullptr);
}

void TQtControlPeer::PropertiesChanged(TControl&) { m_host.Changed(m_control); }

void TQtControlPeer::Apply()
{
    const TRect place = PlaceInParentWidget(m_control, m_widget->parentWidget());
    if (m_place != place) {
        m_place = place;
        m_widget->setGeometry(place.Left, place.Top, std::max(0, place.Width()), std::max(0, place.Height()));
    }
    if (m_enabled != m_control.Enabled()) {
        m_enabled = m_control.Enabled();
        m_widget->setEnabled(*m_enabled);
    }
    ApplyFont();
    if (m_cursor != m_control.Cursor()) {
        m_cursor = m_control.Cursor();
        if (*m_cursor == TCursor::crDefault)
            m_widget->unsetCursor();
        else
            m_widget->setCursor(CursorShapeOf(*m_cursor));
    }
    if (m_tabStop != m_control.TabStop()) {
        m_tabStop = m_control.TabStop();
        m_widget->setFocusPolicy(!TakesFocus() ? Qt::NoFocus : *m_tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
    ApplyCaption();
    ApplyValue();
    // Last, so that a widget comes into view already in its final state.
    if (m_visible != m_control.Visible()) {
        m_visible = m_control.Visible();
        m_widget->setVisible(*m_visible);
    }
}

// The ink is the model font's colour in the active and inactive window;
// a disabled control keeps the style's grey.
void TQtControlPeer::ApplyFont()
{
    const TFont& font = m_control.Font();
    if (m_font && SameFont(*m_font, font))
        return;
    m_font = font;
    m_widget->setFont(QtFontOf(font));
    QPalette palette = m_widget->palette();
    const QColor ink(RedOf(font.Color), GreenOf(font.Color), BlueOf(font.Color));
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::ButtonText, QPalette::Text })
            palette.setColor(group, role, ink);
    }
    m_widget->setPalette(palette);
}

} // namespace Tarvex
