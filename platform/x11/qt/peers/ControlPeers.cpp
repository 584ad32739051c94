#include "platform/x11/qt/peers/ControlPeers.h"

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TrackBar.h"
#include "platform/x11/qt/QtText.h"
#include "platform/x11/qt/peers/ButtonPeer.h"
#include "platform/x11/qt/peers/CheckBoxPeer.h"
#include "platform/x11/qt/peers/ComboBoxPeer.h"
#include "platform/x11/qt/peers/ControlPeer.h"
#include "platform/x11/qt/peers/EditPeer.h"
#include "platform/x11/qt/peers/GroupBoxPeer.h"
#include "platform/x11/qt/peers/LabelPeer.h"
#include "platform/x11/qt/peers/PanelPeer.h"
#include "platform/x11/qt/peers/PeerKeys.h"
#include "platform/x11/qt/peers/TrackBarPeer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <unordered_map>
#include <vector>

namespace Tarvex {

namespace {

// A widget for each kind of control the panel uses. A picture box gets
// none: the form's widget takes the mouse there and the form routes it.
std::unique_ptr<TQtControlPeer> MakePeer(TControl& control, TQtPeerHost& host)
{
    if (auto* checkBox = dynamic_cast<TCheckBox*>(&control))
        return std::make_unique<TQtCheckBoxPeer>(*checkBox, host);
    if (auto* button = dynamic_cast<TButton*>(&control))
        return std::make_unique<TQtButtonPeer>(*button, host);
    if (auto* edit = dynamic_cast<TEdit*>(&control))
        return std::make_unique<TQtEditPeer>(*edit, host);
    if (auto* comboBox = dynamic_cast<TComboBox*>(&control))
        return std::make_unique<TQtComboBoxPeer>(*comboBox, host);
    if (auto* trackBar = dynamic_cast<TTrackBar*>(&control))
        return std::make_unique<TQtTrackBarPeer>(*trackBar, host);
    if (auto* groupBox = dynamic_cast<TGroupBox*>(&control))
        return std::make_unique<TQtGroupBoxPeer>(*groupBox, host);
    if (auto* panel = dynamic_cast<TPanel*>(&control))
        return std::make_unique<TQtPanelPeer>(*panel, host);
    if (auto* label = dynamic_cast<TLabel*>(&control))
        return std::make_unique<TQtLabelPeer>(*label, host);
    return nullptr;
}

TQtControlPeer* PeerOf(const TControl* control)
{
    return control != nullptr ? dynamic_cast<TQtControlPeer*>(control->Peer()) : nullptr;
}

// Hands the events of the form's widgets to the set of peers first.
class TInputFilter final : public QObject {
public:
    explicit TInputFilter(std::function<bool(QObject*, QEvent*)> filter)
        : m_filter(std::move(filter))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override { return m_filter(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> m_filter;
};

} // namespace

struct TQtControlPeers::TImpl final : TQtPeerHost {
    TImpl(TForm& form, QWidget& formWidget);
    ~TImpl();
    TImpl(const TImpl&) = delete;
    TImpl& operator=(const TImpl&) = delete;

    QWidget* ParentWidgetFor(const TControl& control) const override;
    void Changed(TControl& control) override;
    void Guarded(const std::function<void()>& call) override;

    void SyncFocus();

private:
    void Build(const TWinControl& container);
    void ApplyTree(const TControl& control);
    void ApplyOrder();
    void CollectZOrder(const TWinControl& container, std::vector<QWidget*>& order) const;
    void CollectTabStops(const TWinControl& container, std::vector<QWidget*>& stops) const;
    TQtControlPeer* PeerOwning(const QObject* object) const;
    void FocusArrived(QWidget* widget);
    bool Filter(QObject* watched, QEvent* event);
    bool KeyPress(QObject* watched, const QKeyEvent& event);

    TForm& m_form;
    QWidget& m_formWidget;
    std::vector<std::unique_ptr<TQtControlPeer>> m_peers;
    std::unordered_map<const QObject*, TQtControlPeer*> m_byWidget;
    // The widgets from the bottom up, and the tab chain, as last applied.
    std::vector<QWidget*> m_zOrder;
    std::vector<QWidget*> m_tabChain;
    // The form's active control as last seen, to tell who moved the focus.
    TWinControl* m_lastActive { nullptr };
    // The label a left press began on, clicked when the release is on it.
    TQtControlPeer* m_pressed { nullptr };
    TInputFilter m_filter { [this](QObject* watched, QEvent* event) { return Filter(watched, event); } };
    bool m_live { false };
};

TQtControlPeers::TImpl::TImpl(TForm& form, QWidget& formWidget)
    : m_form(form)
    , m_formWidget(formWidget)
{
    Build(m_form);
    m_live = true;
    for (const auto& peer : m_peers)
        peer->Apply();
    ApplyOrder();
    m_formWidget.installEventFilter(&m_filter);
    QObject::connect(
        qApp, &QApplication::focusChanged, &m_filter, [this](QWidget*, QWidget* now) { FocusArrived(now); });
    SyncFocus();
}

// No late signal or event reaches the model once this starts; the peers
// go while their widgets are whole, and the form window then takes the
// widgets with its own.
TQtControlPeers::TImpl::~TImpl()
{
    m_live = false;
    m_formWidget.removeEventFilter(&m_filter);
    m_byWidget.clear();
    while (!m_peers.empty())
        m_peers.pop_back();
}

void TQtControlPeers::TImpl::Build(const TWinControl& container)
{
    for (int i = 0; i < container.ControlCount(); ++i) {
        TControl& control = *container.Controls(i);
        if (std::unique_ptr<TQtControlPeer> peer = MakePeer(control, *this)) {
            peer->Widget()->installEventFilter(&m_filter);
            m_byWidget.emplace(peer->Widget(), peer.get());
            m_peers.push_back(std::move(peer));
        }
        if (const auto* inner = dynamic_cast<const TWinControl*>(&control))
            Build(*inner);
    }
}

QWidget* TQtControlPeers::TImpl::ParentWidgetFor(const TControl& control) const
{
    for (const TControl* up = control.Parent(); up != nullptr; up = up->Parent()) {
        if (const TQtControlPeer* peer = PeerOf(up))
            return peer->Widget();
    }
    return &m_formWidget;
}

// A container's font is part of what its controls show, and only the
// container hears of a change to it.
void TQtControlPeers::TImpl::Changed(TControl& control)
{
    if (!m_live)
        return;
    ApplyTree(control);
    ApplyOrder();
}

void TQtControlPeers::TImpl::ApplyTree(const TControl& control)
{
    if (TQtControlPeer* peer = PeerOf(&control))
        peer->Apply();
    if (const auto* container = dynamic_cast<const TWinControl*>(&control)) {
        for (int i = 0; i < container->ControlCount(); ++i)
            ApplyTree(*container->Controls(i));
    }
}

// Each container lies under everything it holds, and a later sibling with
// all it holds over an earlier one: the model's painting order. Raising
// each widget in that order stacks every set of siblings so.
void TQtControlPeers::TImpl::CollectZOrder(const TWinControl& container, std::vector<QWidget*>& order) const
{
    for (int i = 0; i < container.ControlCount(); ++i) {
        const TControl& control = *container.Controls(i);
        if (const TQtControlPeer* peer = PeerOf(&control))
            order.push_back(peer->Widget());
        if (const auto* inner = dynamic_cast<const TWinControl*>(&control))
            CollectZOrder(*inner, order);
    }
}

void TQtControlPeers::TImpl::CollectTabStops(const TWinControl& container, std::vector<QWidget*>& stops) const
{
    for (TControl* control : container.TabOrderList()) {
        const TQtControlPeer* peer = PeerOf(control);
        if (peer != nullptr && control->TabStop() && peer->Widget()->focusPolicy() != Qt::NoFocus)
            stops.push_back(peer->Widget());
        if (const auto* inner = dynamic_cast<const TWinControl*>(control))
            CollectTabStops(*inner, stops);
    }
}

// Tab itself is the form's (a dialog key); Qt's chain is kept the same for
// anything of Qt's own that walks it.
void TQtControlPeers::TImpl::ApplyOrder()
{
    std::vector<QWidget*> order;
    CollectZOrder(m_form, order);
    if (order != m_zOrder) {
        m_zOrder = std::move(order);
        for (QWidget* widget : m_zOrder)
            widget->raise();
    }
    std::vector<QWidget*> chain;
    CollectTabStops(m_form, chain);
    if (chain != m_tabChain) {
        m_tabChain = std::move(chain);
        for (std::size_t i = 1; i < m_tabChain.size(); ++i)
            QWidget::setTabOrder(m_tabChain[i - 1], m_tabChain[i]);
    }
}

void TQtControlPeers::TImpl::Guarded(const std::function<void()>& call)
{
    try {
        call();
    } catch (...) {
        // Without an application there is no report to give the error to,
        // and it must not unwind through Qt.
        if (TApplication* application = m_form.Application())
            application->HandleException(std::current_exception());
    }
}

// A widget's own inner widgets (the list of a combo box) count as it.
TQtControlPeer* TQtControlPeers::TImpl::PeerOwning(const QObject* object) const
{
    for (const QObject* up = object; up != nullptr && up != &m_formWidget; up = up->parent()) {
        if (const auto found = m_byWidget.find(up); found != m_byWidget.end())
            return found->second;
    }
    return nullptr;
}

void TQtControlPeers::TImpl::SyncFocus()
{
    TWinControl* active = m_form.ActiveControl();
    if (active == m_lastActive)
        return;
    m_lastActive = active;
    const TQtControlPeer* peer = PeerOf(active);
    QWidget* widget = peer != nullptr ? peer->Widget() : nullptr;
    if (widget != nullptr && widget->isEnabled() && !widget->isHidden() && QApplication::focusWidget() != widget)
        widget->setFocus(Qt::OtherFocusReason);
}

// The user moved the focus (a click on a control): the model follows.
void TQtControlPeers::TImpl::FocusArrived(QWidget* widget)
{
    if (!m_live || widget == nullptr || widget->window() != &m_formWidget)
        return;
    const TQtControlPeer* peer = PeerOwning(widget);
    auto* control = peer != nullptr ? dynamic_cast<TWinControl*>(&peer->Control()) : nullptr;
    if (control != nullptr && control != m_form.ActiveControl()) {
        m_form.SetActiveControl(control);
        m_lastActive = control;
    }
}

bool TQtControlPeers::TImpl::Filter(QObject* watched, QEvent* event)
{
    if (!m_live)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return KeyPress(watched, static_cast<const QKeyEvent&>(*event));
    case QEvent::MouseButtonPress:
        if (static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_pressed = PeerOwning(watched);
        return false;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        TQtControlPeer* pressed = std::exchange(m_pressed, nullptr);
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton && pressed != nullptr && widget != nullptr
            && pressed == PeerOwning(watched) && widget->rect().contains(mouse->position().toPoint()))
            pressed->Clicked();
        return false;
    }
    default:
        return false;
    }
}

// The form sees the key first (its key handler, then the dialog keys); a
// key it takes as a dialog key goes no further. Its character is then the
// form's key press; what that does to an edit is the widget's to do (at
// the cursor, over a selection), so the model's own typing is done on a
// copy that the widget's text replaces when it has taken the key.
bool TQtControlPeers::TImpl::KeyPress(QObject* watched, const QKeyEvent& event)
{
    SyncFocus();
    TQtControlPeer* target = PeerOwning(watched);
    const bool wasVisible = m_form.Visible();
    const auto hidden = [&] { return wasVisible && !m_form.Visible(); };
    if (const std::uint16_t key = VirtualKeyOf(event.key())) {
        const bool dialogKey = m_form.TakesDialogKey(key);
        Guarded([&] { m_form.InputKeyDown(key, ShiftOf(event.modifiers().toInt())); });
        SyncFocus();
        if (dialogKey || hidden())
            return true;
    }
    const QString text = event.text();
    if (!text.isEmpty()) {
        const char key = ByteOf(text.toStdU32String().front());
        if (target != nullptr) {
            {
                const TQtControlPeer::TEcho echo(*target);
                Guarded([&] { m_form.InputKeyPress(key); });
            }
            target->TakeWidgetValue();
        } else {
            Guarded([&] { m_form.InputKeyPress(key); });
        }
    }
    // The form's own widget has nothing more to do with a key.
    return hidden() || target == nullptr;
}

TQtControlPeers::TQtControlPeers(TForm& form, QWidget& formWidget)
    : m_impl(std::make_unique<TImpl>(form, formWidget))
{
}

TQtControlPeers::~TQtControlPeers() = default;

void TQtControlPeers::SyncFocus() { m_impl->SyncFocus(); }

} // namespace Tarvex
