#pragma once

#include "platform/Control.h"

#include <string>
#include <vector>

namespace Tarvex {

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList };

// A list of strings with one text. With csDropDownList the text is always
// the selected item's, or empty when none is selected; setting the text
// selects the item equal to it (exactly), or none.
class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

    TComboBoxStyle Style() const { return m_style; }
    void SetStyle(TComboBoxStyle style);
    bool Sorted() const { return m_sorted; }
    // Sorting keeps the list in case-insensitive order from then on.
    void SetSorted(bool sorted);
    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int height) { m_itemHeight = height; }

    const std::vector<std::string>& Items() const { return m_items; }
    void ClearItems();
    void AddItems(const std::vector<std::string>& items);
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index);

    std::string Text() const;
    void SetText(std::string text);

private:
    void SortItems();

    TComboBoxStyle m_style { TComboBoxStyle::csDropDown };
    bool m_sorted { false };
    int m_itemHeight { 13 };
    std::vector<std::string> m_items;
    int m_itemIndex { -1 };
    std::string m_text;
};

} // namespace Tarvex
