#pragma once

// The panel's controls as real Windows controls. The form host makes one
// TWin32ControlPeers per form window once that window exists; it creates a child
// window for every control of the form (common controls, buttons, edits,
// statics, group boxes), keeps each in line with its model object, and
// turns the controls' notifications back into model events.

#include "platform/win32/WinApi.h"

#include <memory>

namespace Tarvex {

class TForm;

class TWin32ControlPeers {
public:
    TWin32ControlPeers(TForm& form, HWND formWindow);
    ~TWin32ControlPeers();
    TWin32ControlPeers(const TWin32ControlPeers&) = delete;
    TWin32ControlPeers& operator=(const TWin32ControlPeers&) = delete;

    // Called by the form window's procedure first; true when the message
    // was a control's and has been handled (result set).
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Called by the message loop for every message before it is dispatched;
    // true when the message was a key meant for the form (preview, dialog
    // keys) and has been handled.
    bool PreTranslate(const MSG& message);

private:
    struct TImpl;
    std::unique_ptr<TImpl> m_impl;
};

} // namespace Tarvex
