/*
 * Checks how controls hold together with no form or host around them: parent links, inherited
 * fonts, scaling and the order of children. The controls have a null owner and live in plain
 * scopes, so the order they are destroyed in is part of what is tested: a dying child leaves its
 * parent's list, and a dying parent clears its child's link. Scaling runs from a table of worked
 * cases.
 */
#include "platform/core/Exception.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Tarvex {
namespace {

TEST(ControlTest, SetParentMovesTheControlBetweenParentsAndDestructionLeaves)
{
    TPanel left(nullptr);
    TPanel right(nullptr);
    auto label = std::make_unique<TLabel>(nullptr);
    label->SetParent(&left);
    ASSERT_EQ(left.ControlCount(), 1);
    label->SetParent(&right);
    EXPECT_EQ(left.ControlCount(), 0);
    ASSERT_EQ(right.ControlCount(), 1);
    EXPECT_EQ(right.Controls(0), label.get());
    // Both shapes of loop are refused: a control inside itself and, once right sits in left, left
    // inside right.
    EXPECT_THROW(left.SetParent(&left), Exception);
    right.SetParent(&left);
    EXPECT_THROW(left.SetParent(&right), Exception); // would make a loop
    label.reset();
    EXPECT_EQ(right.ControlCount(), 0);
}

TEST(ControlTest, AParentThatDiesFirstLetsGoOfItsChildren)
{
    TLabel label(nullptr);
    {
        TPanel panel(nullptr);
        label.SetParent(&panel);
    }
    EXPECT_EQ(label.Parent(), nullptr);
}

TEST(ControlTest, ParentFontFollowsTheParentUntilTheControlGetsItsOwn)
{
    TPanel panel(nullptr);
    TLabel label(nullptr);
    label.SetParent(&panel);
    panel.FontForUpdate().Name = "Tahoma";
    EXPECT_EQ(label.Font().Name, "Tahoma");
    panel.FontForUpdate().Size = 14; // a later change shows too
    EXPECT_EQ(label.Font().Size, 14);

    label.FontForUpdate().Color = 0x0000FF; // starts from the font in use
    EXPECT_FALSE(label.ParentFont());
    EXPECT_EQ(label.Font().Name, "Tahoma");
    panel.FontForUpdate().Name = "Arial";
    EXPECT_EQ(label.Font().Name, "Tahoma");

    label.SetParentFont(true);
    EXPECT_EQ(label.Font().Name, "Arial");
}

struct TScaleCase {
    int Value;
    int M;
    int D;
    int Scaled;
};

class ChangeScaleTest : public ::testing::TestWithParam<TScaleCase> { };

TEST_P(ChangeScaleTest, RoundsToNearestWithHalvesAwayFromZero)
{
    const TScaleCase& c = GetParam();
    TLabel label(nullptr);
    // Top takes the negated value to test both sides of zero: 5 at 1/2 is 2.5, so Left becomes 3
    // and Top -3, where rounding halves upwards would give -2.
    label.SetBounds(c.Value, -c.Value, c.Value, c.Value);
    label.ChangeScale(c.M, c.D);
    EXPECT_EQ(label.Left(), c.Scaled);
    EXPECT_EQ(label.Top(), -c.Scaled);
    EXPECT_EQ(label.Width(), c.Scaled);
    EXPECT_EQ(label.Height(), c.Scaled);
}

INSTANTIATE_TEST_SUITE_P(Table, ChangeScaleTest,
    ::testing::Values(TScaleCase { 466, 152, 466, 152 }, TScaleCase { 56, 152, 1920, 4 }, // 4.43
        TScaleCase { 390, 152, 1920, 31 }, // 30.875
        TScaleCase { 5, 1, 2, 3 }, // 2.5 goes up
        TScaleCase { 3, 1, 2, 2 }, // 1.5 goes up
        TScaleCase { 7, 2, 3, 5 }, // 4.67
        TScaleCase { 0, 152, 466, 0 }));

TEST(ChangeScaleTest, FontsShrinkToAtLeastOnePoint)
{
    TLabel label(nullptr);
    label.FontForUpdate().Size = 8;
    label.ChangeScale(152, 466);
    EXPECT_EQ(label.Font().Size, 3); // 2.6
    // This scales the 3 left by the first call, not the 8: 0.03 would round to 0, and the floor
    // keeps it at 1.
    label.ChangeScale(1, 100);
    EXPECT_EQ(label.Font().Size, 1);
}

TEST(WinControlTest, TabOrderListSortsByTabOrderKeepingTies)
{
    TPanel panel(nullptr);
    TLabel a(nullptr), b(nullptr), c(nullptr), d(nullptr);
    const std::pair<TLabel*, int> order[] = { { &a, 2 }, { &b, 0 }, { &c, 2 }, { &d, 1 } };
    for (auto [label, tab] : order) {
        label->SetParent(&panel);
        label->SetTabOrder(tab);
    }
    EXPECT_EQ(panel.TabOrderList(), (std::vector<TControl*> { &b, &d, &a, &c }));
    // The front is the end of the child list: a, b, c, d becomes b, c, d, a.
    a.BringToFront();
    EXPECT_EQ(panel.Controls(3), &a);
    EXPECT_EQ(panel.Controls(0), &b);
}

} // namespace
} // namespace Tarvex
