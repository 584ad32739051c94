// The form's header carries the Win32 facade's constants, which the
// system's headers would turn into macros: it comes first.
#include "platform/ui/Form.h"

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/KeyCodes.h"
#include "platform/win32/peers/ControlPeer.h"
#include "platform/win32/peers/PeerKeys.h"

namespace Tarvex {

static_assert(vkTab == VK_TAB && vkReturn == VK_RETURN && vkEscape == VK_ESCAPE && vkSpace == VK_SPACE,
    "the forms' key codes are the system's");

namespace {

bool Usable(const TControl& control) { return ShownInForm(control) && EnabledInForm(control); }

template <typename Test> bool AnyUsableButton(const TWinControl& container, const Test& test)
{
    for (int i = 0; i < container.ControlCount(); ++i) {
        const TControl* control = container.Controls(i);
        if (const auto* button = dynamic_cast<const TButton*>(control); button && Usable(*button) && test(*button))
            return true;
        if (const auto* inner = dynamic_cast<const TWinControl*>(control); inner && AnyUsableButton(*inner, test))
            return true;
    }
    return false;
}

} // namespace

bool DialogTakesKey(const TForm& form, std::uint16_t key)
{
    const TWinControl* focused = form.ActiveControl();
    const bool focusUsable = focused && Usable(*focused);
    switch (key) {
    case vkTab:
        return true;
    case vkEscape:
        return AnyUsableButton(form, [](const TButton& button) { return button.Cancel(); });
    case vkReturn:
        return (focusUsable && dynamic_cast<const TButton*>(focused))
            || AnyUsableButton(form, [](const TButton& button) { return button.Default(); });
    case vkSpace:
        return focusUsable && (dynamic_cast<const TButton*>(focused) || dynamic_cast<const TCheckBox*>(focused));
    default:
        return false;
    }
}

TShiftState CurrentShiftState()
{
    TShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    return shift;
}

} // namespace Tarvex
