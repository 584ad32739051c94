/*
 * Routes mouse and keyboard input from the backend to the form's controls and handlers. Mouse
 * input finds its target through the held control or ControlAt, and DeliverMouse converts the
 * point to the target's own pixels. Keys may pass the form's handler first, then act as dialog
 * keys or as text for the focused edit. Handlers can close the form or remove controls, so state
 * is checked again after they run; ControlRemoved clears the focus and mouse pointers for that
 * purpose.
 */
#include "platform/ui/Form.h"

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/KeyCodes.h"

namespace Tarvex {
namespace {

constexpr char CharBackspace = 8;

bool Contains(const TRect& area, int x, int y)
{
    // Right and bottom edges lie outside, so of two controls that touch, only one contains a point
    // on their shared edge.
    return x >= area.Left && x < area.Right && y >= area.Top && y < area.Bottom;
}

// A control's top-left corner in its form's client pixels.
TPoint OriginInForm(const TControl& control)
{
    TPoint origin;
    // Stops at the control without a parent, the form, whose place on the screen must not count. A
    // button at (10, 20) in a panel at (100, 50) gives (110, 70).
    for (const TControl* up = &control; up->Parent(); up = up->Parent()) {
        origin.X += up->Left();
        origin.Y += up->Top();
    }
    return origin;
}

bool Showing(const TControl& control)
{
    // The form's own flag is not looked at, as the loop ends at the control without a parent.
    for (const TControl* up = &control; up->Parent(); up = up->Parent()) {
        if (!up->Visible())
            return false;
    }
    return true;
}

// The first button, depth first in tab order through visible and enabled
// containers, that is visible, enabled and passes the test.
template <typename Test> TButton* FindButton(const TWinControl& container, const Test& test)
{
    for (TControl* control : container.TabOrderList()) {
        // Skipping the control here also skips what is inside it, so a button in a hidden or
        // disabled panel is not found.
        if (!control->Visible() || !control->Enabled())
            continue;
        if (auto* button = dynamic_cast<TButton*>(control); button && test(*button))
            return button;
        if (auto* inner = dynamic_cast<TWinControl*>(control)) {
            if (TButton* found = FindButton(*inner, test))
                return found;
        }
    }
    return nullptr;
}

} // namespace

TControl* TForm::ControlAt(int x, int y)
{
    TControl* hit = this;
    const TWinControl* container = this;
    while (container) {
        TControl* found = nullptr;
        // Goes from the last control to the first, so where siblings overlap the one with the
        // higher index gets the point. Disabled controls are found too; the callers then drop the
        // input through Reachable instead of passing it to what lies beneath.
        for (int i = container->ControlCount() - 1; i >= 0 && !found; --i) {
            TControl* control = container->Controls(i);
            if (control->Visible() && Contains(control->BoundsRect(), x, y))
                found = control;
        }
        if (!found)
            break;
        // Bounds are relative to the parent, so the point moves into the found control's pixels
        // before its children are searched: (115, 75) in a panel at (100, 50) becomes (15, 25).
        x -= found->Left();
        y -= found->Top();
        hit = found;
        container = dynamic_cast<const TWinControl*>(found);
    }
    return hit;
}

bool TForm::Reachable(const TControl& control) const
{
    for (const TControl* up = &control; up; up = up->Parent()) {
        if (!up->Enabled())
            return false;
    }
    return true;
}

void TForm::DeliverMouse(TControl& target, int x, int y, const std::function<void(TControl&, int, int)>& deliver)
{
    const TPoint origin = OriginInForm(target);
    Guarded([&] { deliver(target, x - origin.X, y - origin.Y); });
}

void TForm::InputMouseMove(TShiftState shift, int x, int y)
{
    // While a button is held, moves stay with the pressed control even outside its bounds, so it
    // can receive negative coordinates.
    TControl* target = m_mouseCapture ? m_mouseCapture : ControlAt(x, y);
    if (!Reachable(*target))
        return;
    DeliverMouse(*target, x, y, [shift](TControl& control, int cx, int cy) { control.MouseMove(shift, cx, cy); });
}

void TForm::InputMouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TControl* target = ControlAt(x, y);
    if (!Reachable(*target))
        return;
    // Held before the handler runs, so that if the handler removes the control, ControlRemoved can
    // clear the pointer. A press on a disabled control returns earlier and holds nothing.
    m_mouseCapture = target;
    // Only a left press on a tab stop moves the focus, and it does so before MouseDown, whose
    // handler therefore sees the new focus.
    if (auto* focusable = dynamic_cast<TWinControl*>(target);
        focusable && focusable != this && focusable->TabStop() && button == TMouseButton::mbLeft)
        SetActiveControl(focusable);
    DeliverMouse(*target, x, y,
        [button, shift](TControl& control, int cx, int cy) { control.MouseDown(button, shift, cx, cy); });
}

// The release goes to the control that got the press, which is clicked
// when the left button comes up over it; a handler that closes the form
// or removes the control ends the matter there.
void TForm::InputMouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    const bool captured = m_mouseCapture != nullptr;
    TControl* target = captured ? m_mouseCapture : ControlAt(x, y);
    const bool wasVisible = Visible();
    if (Reachable(*target)) {
        DeliverMouse(*target, x, y,
            [button, shift](TControl& control, int cx, int cy) { control.MouseUp(button, shift, cx, cy); });
        // Compares pointers without following target, which the MouseUp handler may have removed.
        // A form that was hidden before the release does not count as closed by the handler.
        const bool stillThere = m_mouseCapture == target && (!wasVisible || Visible());
        if (captured && stillThere && button == TMouseButton::mbLeft) {
            const TPoint origin = OriginInForm(*target);
            // The point is in client pixels, so the form is measured by its client area; its Width
            // and Height include the frame.
            const int width = target == this ? ClientWidth() : target->Width();
            const int height = target == this ? ClientHeight() : target->Height();
            if (Contains(TRect { 0, 0, width, height }, x - origin.X, y - origin.Y))
                Guarded([target] { target->Click(); });
        }
    }
    // The release of any button ends the hold, even if the control was disabled after the press
    // and got no MouseUp.
    m_mouseCapture = nullptr;
}

void TForm::InputKeyDown(std::uint16_t key, TShiftState shift)
{
    const bool wasVisible = Visible();
    // With no focused control the form gets the key even without KeyPreview. The handler works on
    // this function's copy of key: setting it to 0 stops the key, and another value is what
    // DialogKey then acts on.
    if (m_keyPreview || !m_activeControl) {
        Guarded([&] { Fire(OnKeyDown, *this, key, shift); });
        if (key == 0 || (wasVisible && !Visible()))
            return;
    }
    Guarded([&] { DialogKey(key, shift); });
}

void TForm::InputKeyPress(char key)
{
    const bool wasVisible = Visible();
    if (m_keyPreview || !m_activeControl) {
        Guarded([&] { Fire(OnKeyPress, *this, key); });
        if (key == 0 || (wasVisible && !Visible()))
            return;
    }
    auto* edit = dynamic_cast<TEdit*>(m_activeControl);
    if (!edit || !Reachable(*edit))
        return;
    // Edits a copy and hands it back through SetText, so the control announces the change. Typing
    // adds at the end and Backspace takes the last char; Backspace on an empty text falls through
    // to the return and changes nothing.
    std::string text = edit->Text();
    if (key == CharBackspace && !text.empty())
        text.pop_back();
    else if (static_cast<unsigned char>(key) >= 32 && key != 127)
        text += key;
    else
        return;
    Guarded([&] { edit->SetText(std::move(text)); });
}

bool TForm::DialogKey(std::uint16_t key, TShiftState shift)
{
    auto* focusedButton = dynamic_cast<TButton*>(m_activeControl);
    // The focus may rest on a control that has since been hidden or disabled, itself or through a
    // parent. Such a button does not take Enter, which then goes to the Default button.
    const bool focusUsable = m_activeControl && Showing(*m_activeControl) && Reachable(*m_activeControl);
    switch (key) {
    case vkEscape:
        if (TButton* cancel = FindButton(*this, [](const TButton& b) { return b.Cancel(); })) {
            cancel->Click();
            return true;
        }
        return false;
    case vkReturn:
        if (focusedButton && focusUsable) {
            focusedButton->Click();
            return true;
        }
        if (TButton* standard = FindButton(*this, [](const TButton& b) { return b.Default(); })) {
            standard->Click();
            return true;
        }
        return false;
    case vkTab:
        MoveFocus((shift & ssShift) == 0);
        return true;
    case vkSpace:
        if (focusUsable && (focusedButton || dynamic_cast<TCheckBox*>(m_activeControl))) {
            m_activeControl->Click();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Answers for DialogKey without acting, so the two must change together. Tab is taken even when
// the form has no tab stops, as it is there.
bool TForm::TakesDialogKey(std::uint16_t key) const
{
    const bool focusUsable = m_activeControl && Showing(*m_activeControl) && Reachable(*m_activeControl);
    switch (key) {
    case vkTab:
        return true;
    case vkEscape:
        return FindButton(*this, [](const TButton& b) { return b.Cancel(); }) != nullptr;
    case vkReturn:
        return (focusUsable && dynamic_cast<const TButton*>(m_activeControl))
            || FindButton(*this, [](const TButton& b) { return b.Default(); }) != nullptr;
    case vkSpace:
        return focusUsable
            && (dynamic_cast<const TButton*>(m_activeControl) || dynamic_cast<const TCheckBox*>(m_activeControl));
    default:
        return false;
    }
}

void TForm::SetActiveControl(TWinControl* control) { m_activeControl = control; }

void TForm::CollectTabStops(const TWinControl& container, std::vector<TWinControl*>& stops) const
{
    for (TControl* control : container.TabOrderList()) {
        auto* inner = dynamic_cast<TWinControl*>(control);
        if (!inner || !inner->Visible() || !inner->Enabled())
            continue;
        // A container comes before the stops inside it, and its children are collected even when
        // it is no stop itself.
        if (inner->TabStop())
            stops.push_back(inner);
        CollectTabStops(*inner, stops);
    }
}

std::vector<TWinControl*> TForm::TabStops() const
{
    std::vector<TWinControl*> stops;
    CollectTabStops(*this, stops);
    return stops;
}

void TForm::MoveFocus(bool forward)
{
    const std::vector<TWinControl*> stops = TabStops();
    if (stops.empty())
        return;
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    // Stays -1 when nothing has the focus or the focused control is no longer among the stops;
    // moving then starts at the first stop, or at the last when going backwards.
    std::ptrdiff_t index = -1;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        if (stops[static_cast<std::size_t>(i)] == m_activeControl)
            index = i;
    }
    std::ptrdiff_t next = 0;
    if (index < 0)
        next = forward ? 0 : count - 1;
    else
        next = (index + (forward ? 1 : count - 1)) % count;
    SetActiveControl(stops[static_cast<std::size_t>(next)]);
}

} // namespace Tarvex
