/*
 * Shows a borderless, maximised form on a real X server and checks from a second connection that
 * its window is override-redirect, fills the screen, holds keyboard and pointer, and returns to
 * the top when covered. Each test changes the form, then turns the session's loop until the second
 * connection sees the wanted state, because the form windows get their X events from that loop.
 * The last test takes one window into full screen and back out again.
 */
#include "platform/ui/Form.h"
#include "x11-display/OtherProgram.h"
#include "x11-display/RainSession.h"
#include "x11-display/RectPrinter.h"
#include "x11-display/XvfbServer.h"

#include <gtest/gtest.h>

namespace Tarvex {
namespace {

using Testing::TOtherProgram;
using Testing::TRainSession;
using Testing::TWindowFacts;
using Testing::TXid;

const TRect WholeScreen { 0, 0, Testing::ScreenWidth, Testing::ScreenHeight };

// The full-screen saver's form: borderless and maximised.
class X11FormWindowFullScreenTest : public testing::Test {
protected:
    X11FormWindowFullScreenTest()
    {
        m_form.SetBounds(40, 30, 320, 240);
        m_form.SetBorderStyle(TFormBorderStyle::bsNone);
        m_form.SetWindowState(TWindowState::wsMaximized);
    }

    // A window that is gone gives default facts, so it reads as not viewable and the waits need no
    // case of their own for it.
    TWindowFacts Facts(TXid window) const { return m_other.Facts(window).value_or(TWindowFacts {}); }
    bool Viewable(TXid window) const { return Facts(window).Viewable; }
    bool OnTop(TXid window) const { return !m_other.Stack().empty() && m_other.Stack().back() == window; }
    bool InputHeld() const { return !m_other.CanGrabKeyboard() && !m_other.CanGrabPointer(); }

    // Members go in reverse order, so the form is destroyed before the session whose host it was
    // made on, as TRainSession requires.
    TRainSession m_rain;
    TOtherProgram m_other;
    TForm m_form { nullptr, m_rain.Host(), nullptr };
};

TEST_F(X11FormWindowFullScreenTest, CoversTheWholeScreenPastAnyManagerAndHoldsTheInputWhileSeen)
{
    m_form.ShowForm();
    const TXid window = m_form.Handle();
    ASSERT_TRUE(m_rain.LoopUntil([&] { return Viewable(window) && InputHeld(); }));
    const TWindowFacts shown = Facts(window);
    EXPECT_TRUE(shown.OverrideRedirect);
    EXPECT_EQ(shown.Bounds, WholeScreen);
    EXPECT_EQ(shown.Parent, m_other.Root());
    EXPECT_EQ(m_other.Focus(), window);

    m_form.Close();
    ASSERT_TRUE(m_rain.LoopUntil([&] { return !Viewable(window); }));
    // Not waited for: the grabs must already be released by the turn in which the window is seen
    // unmapped.
    EXPECT_TRUE(m_other.CanGrabKeyboard());
    EXPECT_TRUE(m_other.CanGrabPointer());
}

TEST_F(X11FormWindowFullScreenTest, RisesOverAWindowMappedOrRaisedAboveIt)
{
    m_form.ShowForm();
    const TXid window = m_form.Handle();
    ASSERT_TRUE(m_rain.LoopUntil([&] { return Viewable(window); }));

    const TX11Window other = m_other.MakeWindow(TRect { 100, 100, 300, 300 });
    m_other.Map(other.get().Id);
    EXPECT_TRUE(m_rain.LoopUntil([&] { return OnTop(window); })) << "over a window mapped above it";
    m_other.Raise(other.get().Id);
    EXPECT_TRUE(m_rain.LoopUntil([&] { return OnTop(window); })) << "over a window raised above it";
}

// The saver's form is made as a normal window and turned full screen once
// it is shown; restored, it is a plain window again that others may cover.
TEST_F(X11FormWindowFullScreenTest, BecomesFullScreenWhileShownAndLeavesItWhenRestored)
{
    m_form.SetWindowState(TWindowState::wsNormal);
    m_form.SetBorderStyle(TFormBorderStyle::bsSizeable);
    m_form.ShowForm();
    const TXid window = m_form.Handle();
    ASSERT_TRUE(m_rain.LoopUntil([&] { return Viewable(window); }));
    EXPECT_FALSE(Facts(window).OverrideRedirect);

    m_form.SetBorderStyle(TFormBorderStyle::bsNone);
    m_form.SetWindowState(TWindowState::wsMaximized);
    ASSERT_TRUE(m_rain.LoopUntil([&] {
        const TWindowFacts facts = Facts(window);
        return facts.Viewable && facts.OverrideRedirect && facts.Bounds == WholeScreen && InputHeld();
    }));

    // The border style stays bsNone, so the window state alone must end the full screen.
    m_form.SetWindowState(TWindowState::wsNormal);
    ASSERT_TRUE(m_rain.LoopUntil([&] {
        const TWindowFacts facts = Facts(window);
        // The bounds from the constructor have to survive the full screen: 40 + 320 gives the
        // right edge 360, and 30 + 240 the bottom edge 270.
        return facts.Viewable && !facts.OverrideRedirect && facts.Bounds == TRect { 40, 30, 360, 270 };
    }));
    EXPECT_TRUE(m_other.CanGrabKeyboard());

    const TX11Window other = m_other.MakeWindow(TRect { 100, 100, 300, 300 });
    m_other.Map(other.get().Id);
    // Gives the form's window its chance to react to the newcomer; without this turn the check
    // could pass before the form had heard of it.
    m_rain.Settle();
    EXPECT_TRUE(OnTop(other.get().Id));
}

} // namespace
} // namespace Tarvex
