#pragma once

#include "platform/ui/Control.h"

#include <optional>
#include <string>
#include <vector>

namespace Tarvex {

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList };

// A list of strings with one text. With csDropDownList the text is always
// the selected item's, or empty when none is selected; setting the text
// selects the item equal to it (exactly), or none. With the other styles
// the text is free: setting it still selects the equal item, or none, but
// the text stays as given.
class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* owner)
        : TWinControl(owner)
    {
        SetTabStop(true);
    }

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

    // Style, ItemHeight, Sorted, Text, Items.Strings, and the control's own.
    bool ReadProperty(const TResourceProperty& property, TReaderContext& context) override;
    // A text read before the items (or before the style) is applied again
    // once the whole resource has been read.
    void Loaded() override;

private:
    void SortItems();

    TComboBoxStyle m_style { TComboBoxStyle::csDropDown };
    bool m_sorted { false };
    int m_itemHeight { 13 };
    std::vector<std::string> m_items;
    int m_itemIndex { -1 };
    std::string m_text;
    std::optional<std::string> m_resourceText;
};

} // namespace Tarvex
