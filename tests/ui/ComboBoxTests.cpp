/*
 * Checks how a combo box keeps its items, its selected index and its text in step. The selection
 * belongs to an item and not to a position, and in the list-only style the text is nothing but the
 * selected item. An index of -1 means that nothing is selected.
 */
#include "platform/ui/ComboBox.h"

#include <gtest/gtest.h>

namespace Tarvex {
namespace {

TEST(ComboBoxTest, SortedListKeepsCaseInsensitiveOrderAndItsSelection)
{
    TComboBox box(nullptr);
    box.AddItems({ "verdana", "Arial", "courier New" });
    box.SetItemIndex(0); // verdana
    // Sorting moves "verdana" from place 0 to 2, and the index follows it.
    box.SetSorted(true);
    EXPECT_EQ(box.Items(), (std::vector<std::string> { "Arial", "courier New", "verdana" }));
    EXPECT_EQ(box.ItemIndex(), 2);
    // New items are put in their sorted places. "ARIAL" equals "Arial" without case and goes after
    // it, and the two additions push "verdana" from 2 to 4.
    box.AddItems({ "Tahoma", "ARIAL" });
    EXPECT_EQ(box.Items(), (std::vector<std::string> { "Arial", "ARIAL", "courier New", "Tahoma", "verdana" }));
    EXPECT_EQ(box.ItemIndex(), 4);
}

TEST(ComboBoxTest, DropDownListTextIsTheSelectedItemOrEmpty)
{
    TComboBox box(nullptr);
    box.SetStyle(TComboBoxStyle::csDropDownList);
    box.AddItems({ "Arial", "Courier New" });
    EXPECT_EQ(box.Text(), "");

    box.SetText("Courier New");
    EXPECT_EQ(box.ItemIndex(), 1);
    EXPECT_EQ(box.Text(), "Courier New");

    box.SetText("courier new"); // exact match only
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(box.Text(), "");

    box.SetItemIndex(0);
    EXPECT_EQ(box.Text(), "Arial");
    // An index past the end clears the selection; it is neither an error nor cut to the last item.
    box.SetItemIndex(7);
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(box.Text(), "");
}

TEST(ComboBoxTest, DropDownTextIsFreeButStillSelectsItsItem)
{
    TComboBox box(nullptr);
    box.AddItems({ "Arial", "Courier New" });
    // A box whose style has not been set accepts free text.
    box.SetText("Wingdings");
    EXPECT_EQ(box.Text(), "Wingdings");
    EXPECT_EQ(box.ItemIndex(), -1);
    box.SetText("Arial");
    EXPECT_EQ(box.ItemIndex(), 0);

    box.SetText("Wingdings");
    // "Wingdings" is no item, so the list-only style cannot keep it. Going back the other way, the
    // selected item's text stays.
    box.SetStyle(TComboBoxStyle::csDropDownList);
    EXPECT_EQ(box.Text(), "");
    box.SetItemIndex(1);
    box.SetStyle(TComboBoxStyle::csDropDown);
    EXPECT_EQ(box.Text(), "Courier New");
}

TEST(ComboBoxTest, ClearingEmptiesListSelectionAndText)
{
    TComboBox box(nullptr);
    box.AddItems({ "Arial" });
    box.SetText("Arial");
    box.ClearItems();
    EXPECT_TRUE(box.Items().empty());
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(box.Text(), "");
}

} // namespace
} // namespace Tarvex
