#pragma once

// The panel's controls as Qt widgets. The form window makes one
// TQtControlPeers once its widget exists: a widget for every control of
// the form (sliders, check boxes, combo boxes, line edits, push buttons,
// labels, group boxes, frames; a picture box gets none), each kept in line
// with its model object, and the widgets' signals turned back into model
// events. Keys reach the form first, as they do with KeyPreview: its key
// handler, then the dialog keys; only a key the form leaves alone goes on
// to the focused widget. Qt's focus and the form's active control follow
// each other, whichever moved last.

#include <memory>

class QWidget;

namespace Tarvex {

class TForm;

class TQtControlPeers {
public:
    TQtControlPeers(TForm& form, QWidget& formWidget);
    ~TQtControlPeers();
    TQtControlPeers(const TQtControlPeers&) = delete;
    TQtControlPeers& operator=(const TQtControlPeers&) = delete;

    // Brings Qt's focus to the form's active control when the model moved
    // it (Tab, the first show, code) since the last look.
    void SyncFocus();

private:
    struct TImpl;
    std::unique_ptr<TImpl> m_impl;
};

} // namespace Tarvex
