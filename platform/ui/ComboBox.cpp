/*
 * Keeps a combo box's items, selected index and text in step. SetItemIndex works from index to
 * text and SetText from text to index, while Text() picks its source by style: the selected item
 * for csDropDownList, m_text otherwise. Sorting moves the items, so it has to carry the index
 * along. Resource properties go through the same setters, and Loaded settles what depended on
 * their order.
 */
#include "platform/ui/ComboBox.h"

#include "platform/core/AsciiText.h"
#include "platform/ui/resource/ResourceValues.h"

#include <algorithm>
#include <numeric>

namespace Tarvex {

void TComboBox::SetStyle(TComboBoxStyle style)
{
    if (style == m_style)
        return;
    // Leaving the list style keeps what the user saw as the free text.
    if (m_style == TComboBoxStyle::csDropDownList)
        m_text = Text();
    // Changed only after Text() has been read, because Text() chooses its source by m_style.
    m_style = style;
    Changed();
}

void TComboBox::SetSorted(bool sorted)
{
    if (sorted == m_sorted)
        return;
    m_sorted = sorted;
    if (m_sorted)
        SortItems();
    Changed();
}

void TComboBox::ClearItems()
{
    m_items.clear();
    m_itemIndex = -1;
    m_text.clear();
    Changed();
}

void TComboBox::AddItems(const std::vector<std::string>& items)
{
    m_items.insert(m_items.end(), items.begin(), items.end());
    if (m_sorted)
        SortItems();
    Changed();
}

void TComboBox::SetItemIndex(int index)
{
    // An index outside the list counts as none: 3 in a list of three becomes -1, which also
    // empties the text.
    if (index < -1 || index >= static_cast<int>(m_items.size()))
        index = -1;
    m_itemIndex = index;
    m_text = index >= 0 ? m_items[static_cast<std::size_t>(index)] : std::string();
    Changed();
}

std::string TComboBox::Text() const
{
    if (m_style != TComboBoxStyle::csDropDownList)
        return m_text;
    return m_itemIndex >= 0 ? m_items[static_cast<std::size_t>(m_itemIndex)] : std::string();
}

void TComboBox::SetText(std::string text)
{
    const auto found = std::find(m_items.begin(), m_items.end(), text);
    m_itemIndex = found != m_items.end() ? static_cast<int>(found - m_items.begin()) : -1;
    m_text = std::move(text);
    Changed();
}

// Stable, so equal names keep their order, and the selection stays on the
// item it was on.
void TComboBox::SortItems()
{
    std::vector<std::size_t> order(m_items.size());
    std::iota(order.begin(), order.end(), std::size_t { 0 });
    // Sorts positions, not strings, so each item's old place stays known; the comparison reads
    // m_items, so nothing may be moved out until it is done.
    std::stable_sort(order.begin(), order.end(),
        [this](std::size_t a, std::size_t b) { return LessIgnoreCase(m_items[a], m_items[b]); });
    std::vector<std::string> sorted;
    sorted.reserve(m_items.size());
    int selected = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // order[i] is the old place of the item now at i: for "b", "a" with index 0, order is 1, 0
        // and the selection moves to 1.
        if (static_cast<int>(order[i]) == m_itemIndex)
            selected = static_cast<int>(i);
        sorted.push_back(std::move(m_items[order[i]]));
    }
    m_items = std::move(sorted);
    m_itemIndex = selected;
}

bool TComboBox::ReadProperty(const TResourceProperty& property, TReaderContext& context)
{
    if (PropertyIs(property, "Style")) {
        SetStyle(EnumValue<TComboBoxStyle>(property,
            { { "csDropDown", TComboBoxStyle::csDropDown }, { "csSimple", TComboBoxStyle::csSimple },
                { "csDropDownList", TComboBoxStyle::csDropDownList } }));
    } else if (PropertyIs(property, "ItemHeight")) {
        SetItemHeight(IntValue(property));
    } else if (PropertyIs(property, "Sorted")) {
        SetSorted(BoolValue(property));
    } else if (PropertyIs(property, "Text")) {
        m_resourceText = StringValue(property);
        SetText(*m_resourceText);
    } else if (PropertyIs(property, "Items.Strings")) {
        m_items.clear();
        m_itemIndex = -1;
        AddItems(StringListValue(property));
    } else {
        return TWinControl::ReadProperty(property, context);
    }
    return true;
}

void TComboBox::Loaded()
{
    TWinControl::Loaded();
    // With Text "b" read before the items "a", "b", the first SetText found no match and reading
    // the items reset the index to -1; this one selects index 1.
    if (m_resourceText) {
        SetText(*m_resourceText);
        m_resourceText.reset();
    }
}

} // namespace Tarvex
