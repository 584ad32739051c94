#include "platform/ui/Form.h"
#include "x11-display/OtherProgram.h"
#include "x11-display/RainSession.h"
#include "x11-display/RectPrinter.h"
#include "x11-display/XvfbServer.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <vector>

namespace Tarvex {
namespace {

using Testing::TOtherProgram;
using Testing::TRainSession;
using Testing::TWindowFacts;
using Testing::TXid;

// The preview, and xscreensaver's window: the form's window is put into a
// window another program made and shows.
class X11FormWindowChildTest : public testing::Test {
protected:
    X11FormWindowChildTest() { m_other.Map(m_parent.get().Id); }

    TXid Parent() const { return m_parent.get().Id; }
    TWindowFacts Facts(TXid window) const { return m_other.Facts(window).value_or(TWindowFacts {}); }
    bool ViewableIn(TXid window, TXid parent) const
    {
        const TWindowFacts facts = Facts(window);
        return facts.Viewable && facts.Parent == parent;
    }

    TOtherProgram m_other;
    TX11Window m_parent = m_other.MakeWindow(TRect { 100, 100, 500, 400 });
};

TEST_F(X11FormWindowChildTest, ItFollowsTheSizeOfTheWindowItIsInOnlyWhenAskedAndKeepsItsOwnOtherwise)
{
    struct TCase {
        bool FollowParentSize;
        TRect InParent;
        TRect AfterResize;
    };
    const std::vector<TCase> cases {
        { true, TRect { 0, 0, 400, 300 }, TRect { 0, 0, 520, 360 } },
        // Where the form says, in the other window, as a child window is.
        { false, TRect { 10, 20, 210, 120 }, TRect { 10, 20, 210, 120 } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.FollowParentSize ? "following" : "keeping its size");
        m_other.Resize(Parent(), 400, 300);
        TRainSession rain(c.FollowParentSize);
        TForm form(nullptr, rain.Host(), nullptr);
        form.SetBounds(10, 20, 200, 100);
        const TXid window = form.Handle();
        rain.Api().SetParent(window, Parent());
        form.ShowForm();
        ASSERT_TRUE(rain.LoopUntil([&] { return ViewableIn(window, Parent()); }));
        EXPECT_EQ(Facts(window).Bounds, c.InParent);

        m_other.Resize(Parent(), 520, 360);
        // The rain is drawn at the form's size, which is the window's.
        ASSERT_TRUE(rain.LoopUntil(
            [&] { return Facts(window).Bounds == c.AfterResize && form.BoundsRect() == c.AfterResize; }));
        EXPECT_EQ(form.Canvas().Surface().Width(), c.AfterResize.Width());
        EXPECT_EQ(form.Canvas().Surface().Height(), c.AfterResize.Height());
    }
}

// A preview ends when the window it was shown in goes; a form that was
// never shown only loses its window.
TEST_F(X11FormWindowChildTest, ItClosesAShownFormWhenTheWindowItIsInIsDestroyed)
{
    for (const bool shown : { true, false }) {
        SCOPED_TRACE(shown ? "shown" : "never shown");
        TRainSession rain(true);
        TX11Window parent = m_other.MakeWindow(TRect { 0, 0, 300, 200 });
        m_other.Map(parent.get().Id);
        TForm form(nullptr, rain.Host(), nullptr);
        int closes = 0;
        form.OnClose = [&](TObject&, TCloseAction&) { ++closes; };
        const TXid window = form.Handle();
        rain.Api().SetParent(window, parent.get().Id);
        if (shown) {
            form.ShowForm();
            ASSERT_TRUE(rain.LoopUntil([&] { return ViewableIn(window, parent.get().Id); }));
        }

        parent.reset();
        m_other.Sync();
        ASSERT_TRUE(rain.LoopUntil([&] { return !rain.Api().IsWindow(window); }));
        EXPECT_EQ(closes, shown ? 1 : 0);
        EXPECT_FALSE(m_other.Facts(window).has_value());
    }
}

// That program has the keyboard and the mouse; what is sent to the form's
// window inside it reaches nobody.
TEST_F(X11FormWindowChildTest, ItTakesNoInputInsideAnotherProgramsWindow)
{
    TRainSession rain;
    TForm form(nullptr, rain.Host(), nullptr);
    int keys = 0;
    form.OnKeyPress = [&](TObject&, char&) { ++keys; };
    form.SetBounds(0, 0, 200, 100);
    form.ShowForm();
    const TXid window = form.Handle();
    ASSERT_TRUE(rain.LoopUntil([&] { return Facts(window).Viewable; }));
    m_other.SendKey(window, XK_a, 0);
    ASSERT_TRUE(rain.LoopUntil([&] { return keys == 1; })) << "on its own, a key reaches it";

    rain.Api().SetParent(window, Parent());
    ASSERT_TRUE(rain.LoopUntil([&] { return ViewableIn(window, Parent()); }));
    m_other.SendKey(window, XK_a, 0);
    rain.Settle();
    EXPECT_EQ(keys, 1);
}

// The saver on the root window (--root) is the desktop's picture: it lies
// under every other window.
TEST_F(X11FormWindowChildTest, OnTheRootItLiesUnderTheOtherWindows)
{
    TRainSession rain(true);
    TForm form(nullptr, rain.Host(), nullptr);
    const TXid window = form.Handle();
    rain.Api().SetParent(window, m_other.Root());
    form.ShowForm();
    ASSERT_TRUE(rain.LoopUntil([&] { return ViewableIn(window, m_other.Root()); }));
    EXPECT_EQ(Facts(window).Bounds, (TRect { 0, 0, Testing::ScreenWidth, Testing::ScreenHeight }));
    ASSERT_FALSE(m_other.Stack().empty());
    EXPECT_EQ(m_other.Stack().front(), window);
}

} // namespace
} // namespace Tarvex
