#pragma once

// One model control and the Qt widget that shows it. The widgets nest as
// the controls do: each is a child of the widget of the control it sits
// in (the form's own widget at the top), placed in pixels where the model
// puts it, so containers carry their controls' visibility and enabled
// state. Widgets belong to their Qt parent; a peer never deletes one.

#include "platform/gfx/Font.h"
#include "platform/gfx/Rect.h"
#include "platform/ui/Control.h"
#include "platform/ui/PeerEcho.h"

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QWidget;

namespace Tarvex {

class TQtControlPeer;

// What the peers of one form share.
class TQtPeerHost {
public:
    // The widget a new control's widget goes into: its container's, or
    // the form's.
    virtual QWidget* ParentWidgetFor(const TControl& control) const = 0;
    // A control's properties changed: bring it and all it contains in line.
    virtual void Changed(TControl& control) = 0;
    // Runs a call into the model from a widget's signal; an error goes to
    // the application's report, since nothing may unwind through Qt.
    virtual void Guarded(const std::function<void()>& call) = 0;

protected:
    ~TQtPeerHost() = default;
};

class TQtControlPeer : public TControlPeer, public TPeerEcho {
public:
    // widget: made by the subclass in host.ParentWidgetFor(control).
    TQtControlPeer(TControl& control, TQtPeerHost& host, QWidget* widget);
    ~TQtControlPeer() override;
    TQtControlPeer(const TQtControlPeer&) = delete;
    TQtControlPeer& operator=(const TQtControlPeer&) = delete;

    TControl& Control() const { return m_control; }
    QWidget* Widget() const { return m_widget; }

    void PropertiesChanged(TControl& control) override;

    // Model to widget: place, enabled state, font, ink, cursor, caption,
    // the control's own value, visibility last. Only what differs from
    // what was last applied is written, so a value that came from the
    // widget is never written back to it.
    void Apply();

    // A mouse click on a widget that has no click of its own (a label).
    virtual void Clicked() { }
    // The model takes the widget's own value again, after the model was
    // let to work on a copy of it (typing into a focused edit).
    virtual void TakeWidgetValue() { }

protected:
    TQtPeerHost& Host() const { return m_host; }
    // The context of the widget's connections: they end with the peer,
    // before the widget goes.
    QObject* Context() const { return m_context.get(); }
    virtual void ApplyCaption() { }
    virtual void ApplyValue() { }
    // Whether the widget is one the user can focus (by click, and by Tab
    // when the control is a tab stop).
    virtual bool TakesFocus() const { return false; }

private:
    void ApplyFont();

    TControl& m_control;
    TQtPeerHost& m_host;
    QWidget* m_widget;
    std::unique_ptr<QObject> m_context;
    // As last applied; empty before the first Apply.
    std::optional<TRect> m_place;
    std::optional<bool> m_enabled;
    std::optional<bool> m_visible;
    std::optional<TFont> m_font;
    std::optional<TCursor> m_cursor;
    std::optional<bool> m_tabStop;
};

} // namespace Tarvex
