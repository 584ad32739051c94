/*
 * Keeps a system combo box and its model in step. Command carries the user's selection or typing
 * to the model, and ApplyValue writes back only what differs.
 */
#include "platform/win32/peers/ComboBoxPeer.h"

namespace Tarvex {
namespace {

constexpr int DropDownItems = 8;

DWORD ComboStyle(TComboBoxStyle style)
{
    switch (style) {
    case TComboBoxStyle::csDropDownList:
        return CBS_DROPDOWNLIST;
    case TComboBoxStyle::csSimple:
        return CBS_SIMPLE | CBS_AUTOHSCROLL;
    default:
        return CBS_DROPDOWN | CBS_AUTOHSCROLL;
    }
}

} // namespace

TWin32ComboBoxPeer::TWin32ComboBoxPeer(TComboBox& comboBox, TWin32PeerHost& host, int id)
    : TWin32ControlPeer(comboBox, host, TWindowKind { "COMBOBOX", ComboStyle(comboBox.Style()) | WS_VSCROLL, 0 }, id)
    , m_comboBox(comboBox)
{
}

void TWin32ComboBoxPeer::Command(WORD code)
{
    if (code == CBN_SELCHANGE) {
        // With nothing selected this is CB_ERR, which is -1.
        const auto index = static_cast<int>(Send(CB_GETCURSEL));
        Host().Guarded([this, index] { m_comboBox.SetItemIndex(index); });
    } else if (code == CBN_EDITCHANGE) {
        Host().Guarded([this] { m_comboBox.SetText(WindowText()); });
    }
}

// The window of a drop-down combo box spans its list too.
int TWin32ComboBoxPeer::WindowHeight(int height) const
{
    if (m_comboBox.Style() == TComboBoxStyle::csSimple)
        return height;
    // With a height of 21 and items of 16 this gives 21 + 8 * 16 + 2 = 151.
    return height + DropDownItems * m_comboBox.ItemHeight() + 2;
}

void TWin32ComboBoxPeer::ApplyValue()
{
    // The order matters: refilling the list drops the selection, and setting the selection changes
    // the edit's text, so items come first, then the index, then the text.
    if (m_items != m_comboBox.Items()) {
        Send(CB_RESETCONTENT);
        for (const std::string& item : m_comboBox.Items())
            Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        m_items = m_comboBox.Items();
    }
    const int index = m_comboBox.ItemIndex();
    // An index of -1 clears the selection. CB_SETCURSEL sends no CBN_SELCHANGE, so this does not
    // come back through Command.
    if (static_cast<int>(Send(CB_GETCURSEL)) != index)
        Send(CB_SETCURSEL, static_cast<WPARAM>(index));
    if (m_comboBox.Style() != TComboBoxStyle::csDropDownList)
        SetWindowTextIfDifferent(m_comboBox.Text());
}

} // namespace Tarvex
