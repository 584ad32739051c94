/*
 * Checks that the caption, bounds and visibility set on a form reach its X window, as a second
 * connection reads them from the server, and that the form's own values agree afterwards. Bounds
 * are set as left, top, width and height but compared as edges. A test waits in the session's loop
 * for one visible effect of a change and then checks the rest. One window id is followed through
 * showing, hiding and showing again.
 */
#include "platform/ui/Form.h"
#include "x11-display/OtherProgram.h"
#include "x11-display/RainSession.h"
#include "x11-display/RectPrinter.h"
#include "x11-display/XvfbServer.h"

#include <gtest/gtest.h>

#include <string>

namespace Tarvex {
namespace {

using Testing::TOtherProgram;
using Testing::TRainSession;
using Testing::TWindowFacts;
using Testing::TXid;

class X11FormWindowPlacementTest : public testing::Test {
protected:
    TWindowFacts Facts(TXid window) const { return m_other.Facts(window).value_or(TWindowFacts {}); }
    bool Viewable(TXid window) const { return Facts(window).Viewable; }

    TRainSession m_rain;
    TOtherProgram m_other;
    // Made on the session's host, so it stands after the session and is destroyed before it.
    TForm m_form { nullptr, m_rain.Host(), nullptr };
};

TEST_F(X11FormWindowPlacementTest, AShownFormMapsItsWindowWithItsCaptionPlaceAndSize)
{
    m_form.SetCaption("Tarvex");
    m_form.SetBounds(40, 30, 320, 240);
    // Taken before the form is shown, so the window mapped later must be this same one.
    const TXid window = m_form.Handle();
    m_rain.Settle();
    EXPECT_FALSE(Viewable(window)) << "made hidden";

    m_form.ShowForm();
    ASSERT_TRUE(m_rain.LoopUntil([&] { return Viewable(window); }));
    const TWindowFacts shown = Facts(window);
    // Right is 40 + 320 = 360 and bottom is 30 + 240 = 270.
    EXPECT_EQ(shown.Bounds, (TRect { 40, 30, 360, 270 }));
    EXPECT_EQ(shown.Parent, m_other.Root());
    EXPECT_FALSE(shown.OverrideRedirect);
    EXPECT_EQ(m_other.Name(window), "Tarvex");
    EXPECT_EQ(m_other.Property(window, "_NET_WM_NAME"), "Tarvex");
    // The property holds two null-ended strings, 7 + 7 = 14 bytes. The length is given because the
    // string would otherwise end at the first null.
    EXPECT_EQ(m_other.Property(window, "WM_CLASS"), std::string("tarvex\0Tarvex\0", 14));
    // Taking the keyboard is the program's own business on a bare server.
    EXPECT_EQ(m_other.Focus(), window);

    // Later changes of the model reach the shown window, and the window's
    // answer leaves the model as it was set.
    m_form.SetCaption("Tarvex renamed");
    m_form.SetBounds(50, 60, 200, 100);
    // Only the bounds are waited for; the caption was set before them and is expected to be in
    // place by then.
    ASSERT_TRUE(m_rain.LoopUntil([&] { return Facts(window).Bounds == TRect { 50, 60, 250, 160 }; }));
    EXPECT_EQ(m_other.Name(window), "Tarvex renamed");
    EXPECT_EQ(m_rain.Api().FindWindowA(nullptr, "Tarvex renamed"), window);
    EXPECT_EQ(m_form.BoundsRect(), (TRect { 50, 60, 250, 160 }));
}

// Centred once, when it is first shown; from there the form is where its
// window is, and a later change of anything else leaves it there.
TEST_F(X11FormWindowPlacementTest, AScreenCentredFormStaysInTheMiddleOfTheScreen)
{
    m_form.SetPosition(TPosition::poScreenCenter);
    m_form.SetBounds(0, 0, 320, 240);
    m_form.ShowForm();
    const TXid window = m_form.Handle();
    // On a screen 1000 wide, for example, left would be 340 and right 660. Only the size from
    // SetBounds counts here, not its 0,0.
    const int left = (Testing::ScreenWidth - 320) / 2;
    const int top = (Testing::ScreenHeight - 240) / 2;
    const TRect centred { left, top, left + 320, top + 240 };
    ASSERT_TRUE(m_rain.LoopUntil([&] { return Viewable(window); }));
    EXPECT_EQ(Facts(window).Bounds, centred);
    EXPECT_EQ(m_form.BoundsRect(), centred);

    m_form.SetCaption("Renamed");
    ASSERT_TRUE(m_rain.LoopUntil([&] { return m_other.Name(window) == "Renamed"; }));
    EXPECT_EQ(Facts(window).Bounds, centred);
}

TEST_F(X11FormWindowPlacementTest, HidingUnmapsTheWindowAndShowingMapsItAgain)
{
    m_form.SetBounds(10, 10, 100, 80);
    m_form.ShowForm();
    const TXid window = m_form.Handle();
    ASSERT_TRUE(m_rain.LoopUntil([&] { return Viewable(window); }));

    m_form.Close();
    ASSERT_TRUE(m_rain.LoopUntil([&] { return !Viewable(window); }));
    // Facts is empty for a window the server no longer knows, so having a value shows that it
    // still exists.
    EXPECT_TRUE(m_other.Facts(window).has_value()) << "hidden, not destroyed";

    m_form.ShowForm();
    ASSERT_TRUE(m_rain.LoopUntil([&] { return Viewable(window); }));
    EXPECT_EQ(Facts(window).Bounds, (TRect { 10, 10, 110, 90 }));
}

} // namespace
} // namespace Tarvex
