/*
 * Checks that the headless dialogs keep the boxes in the order they were shown and run the
 * while-shown callback for each of the three. The callback shows a box of its own for the first
 * one, so nesting is covered too.
 */
#include "platform/headless/Dialogs.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarvex {
namespace {

using TKind = THeadlessDialog::TKind;

TEST(HeadlessDialogsTest, RecordsEveryBoxAndRunsTheCallbackWhileItIsUp)
{
    THeadlessDialogs dialogs;
    std::vector<std::size_t> shownWhileUp;
    std::vector<THeadlessDialog> seen;
    // The box is on the record before the callback runs, so the size read here counts it: 1 for
    // outer, 2 for inner shown from within it, 3 for the last.
    dialogs.SetWhileShown([&](const THeadlessDialog& box) {
        shownWhileUp.push_back(dialogs.Shown().size());
        seen.push_back(box);
        // A box shown from inside another, as a handler's error report can be.
        if (box.Text == "outer")
            dialogs.ShowError("inner");
    });

    dialogs.ShowInformation("outer");
    dialogs.ShowError("Failed to set data for 'Speed'");

    const std::vector<THeadlessDialog> expected { { TKind::Information, "outer" }, { TKind::Error, "inner" },
        { TKind::Error, "Failed to set data for 'Speed'" } };
    EXPECT_EQ(dialogs.Shown(), expected);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(shownWhileUp, (std::vector<std::size_t> { 1, 2, 3 }));
}

} // namespace
} // namespace Tarvex
