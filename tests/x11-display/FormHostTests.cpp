/*
 * Tests how the form host ties forms to X windows: making, showing and destroying them, passing
 * events on and ending on a signal. Results are checked from several sides: the form, the facade's
 * API and a second X client that asks the server. The server answers in its own time, so the tests
 * run the host's loop until a condition holds, or let it settle before they check that a window is
 * gone.
 */
#include "platform/ui/Form.h"
#include "platform/ui/FormHost.h"
#include "x11-display/OtherProgram.h"
#include "x11-display/RainSession.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <csignal>
#include <optional>
#include <string>
#include <utility>

namespace Tarvex {
namespace {

using namespace Win32;
using Testing::TOtherProgram;
using Testing::TRainSession;
using Testing::TWindowFacts;
using Testing::TXid;

class X11FormHostTest : public testing::Test {
protected:
    // A window the server does not know gives default facts here, so tests that a window is gone
    // ask m_other directly and look at has_value().
    TWindowFacts Facts(TXid window) const { return m_other.Facts(window).value_or(TWindowFacts {}); }
    bool Viewable(TXid window) const { return Facts(window).Viewable; }
    // The facade's own style bit, which is kept apart from the server's map state; the tests check
    // that the two agree.
    bool StyleVisible(TXid window) { return (m_rain.Api().GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

    TRainSession m_rain;
    TOtherProgram m_other;
    // Refers into m_rain and so is declared after it. The tests' forms are locals and go before
    // the host does.
    TX11FormHost& m_host = m_rain.Host();
};

// Each form has one X window, on the root and hidden, and the facade knows
// it by its class and caption and routes it to the form.
TEST_F(X11FormHostTest, MakesOneXWindowPerFormThatTheFacadeFinds)
{
    TForm first(nullptr, m_host, nullptr);
    TForm second(nullptr, m_host, nullptr);
    first.SetCaption("First");
    second.SetCaption("Second");
    const TXid firstWindow = first.Handle();
    const TXid secondWindow = second.Handle();
    EXPECT_NE(firstWindow, secondWindow);
    // The form has its window already, so asking the host again must return that one and not make
    // a second.
    EXPECT_EQ(m_host.CreateFormWindow(first), firstWindow) << "one window per form";

    for (const auto& [form, window] : { std::pair { &first, firstWindow }, std::pair { &second, secondWindow } }) {
        SCOPED_TRACE(form->Caption());
        const std::optional<TWindowFacts> facts = m_other.Facts(window);
        ASSERT_TRUE(facts.has_value()) << "a real X window";
        EXPECT_EQ(facts->Parent, m_other.Root());
        EXPECT_FALSE(facts->Viewable);
        EXPECT_EQ(m_rain.Api().FindWindowA(FormWindowClass, form->Caption().c_str()), window);
        EXPECT_EQ(m_rain.Api().GetPropA(window, FormWindowProperty), form);
        EXPECT_FALSE(StyleVisible(window));
    }
}

TEST_F(X11FormHostTest, ShowingAFormWithoutAWindowMakesOneAndMapsIt)
{
    TForm form(nullptr, m_host, nullptr);
    // Hiding must not make a window merely to hide it.
    m_host.ShowFormWindow(form, false);
    EXPECT_FALSE(form.HandleAllocated()) << "hiding makes no window";

    m_host.ShowFormWindow(form, true);
    ASSERT_TRUE(form.HandleAllocated());
    const TXid window = form.Handle();
    ASSERT_TRUE(m_rain.LoopUntil([&] { return Viewable(window); }));
    EXPECT_TRUE(StyleVisible(window));

    m_host.ShowFormWindow(form, false);
    ASSERT_TRUE(m_rain.LoopUntil([&] { return !Viewable(window); }));
    EXPECT_FALSE(StyleVisible(window));
}

TEST_F(X11FormHostTest, DestroyingAFormWindowDestroysItsXWindow)
{
    TForm kept(nullptr, m_host, nullptr);
    const TXid keptWindow = kept.Handle();
    TXid window = 0;
    {
        // This form goes with its window shown, by its destructor at the end of the block. The one
        // called kept is never shown and loses its window by a direct call while the form lives
        // on.
        TForm form(nullptr, m_host, nullptr);
        window = form.Handle();
        form.ShowForm();
        ASSERT_TRUE(m_rain.LoopUntil([&] { return Viewable(window); }));
    }
    m_rain.Settle();
    EXPECT_FALSE(m_other.Facts(window).has_value());
    EXPECT_FALSE(m_rain.Api().IsWindow(window));

    // The destructor of kept runs only at the end of the test, when this window is long gone.
    m_host.DestroyFormWindow(kept);
    m_rain.Settle();
    EXPECT_FALSE(m_other.Facts(keptWindow).has_value());
    EXPECT_FALSE(m_rain.Api().IsWindow(keptWindow));
}

TEST_F(X11FormHostTest, ItsLoopGivesEachEventToTheWindowItConcerns)
{
    TForm first(nullptr, m_host, nullptr);
    TForm second(nullptr, m_host, nullptr);
    std::string firstKeys;
    std::string secondKeys;
    first.OnKeyPress = [&](TObject&, char& key) { firstKeys += key; };
    second.OnKeyPress = [&](TObject&, char& key) { secondKeys += key; };
    first.SetBounds(0, 0, 100, 100);
    // Starts at 200 while the first form ends at 100, so neither covers the other.
    second.SetBounds(200, 0, 100, 100);
    first.ShowForm();
    second.ShowForm();
    ASSERT_TRUE(m_rain.LoopUntil([&] { return Viewable(first.Handle()) && Viewable(second.Handle()); }));

    // The keys alternate between the windows: "bc" shows that the order within one window is kept,
    // and "a" that nothing strays into the other.
    m_other.SendKey(second.Handle(), XK_b, 0);
    m_other.SendKey(first.Handle(), XK_a, 0);
    m_other.SendKey(second.Handle(), XK_c, 0);
    // Waits for the total, so a key given to the wrong form ends the wait and shows up in the
    // strings below instead of as a timeout.
    ASSERT_TRUE(m_rain.LoopUntil([&] { return firstKeys.size() + secondKeys.size() == 3; }));
    EXPECT_EQ(firstKeys, "a");
    EXPECT_EQ(secondKeys, "bc");
}

// The program ends as if its windows had been closed.
TEST_F(X11FormHostTest, ATerminationSignalClosesEveryForm)
{
    TForm first(nullptr, m_host, nullptr);
    TForm second(nullptr, m_host, nullptr);
    int closes = 0;
    first.OnClose = [&](TObject&, TCloseAction&) { ++closes; };
    second.OnClose = [&](TObject&, TCloseAction&) { ++closes; };
    first.ShowForm();
    second.ShowForm();
    ASSERT_TRUE(m_rain.LoopUntil([&] { return Viewable(first.Handle()) && Viewable(second.Handle()); }));

    // The signal is handled in this thread before raise returns. Unhandled, it would end the test
    // program.
    std::raise(SIGTERM);
    // The count alone could come from one form closing twice, so both forms are checked
    // afterwards.
    ASSERT_TRUE(m_rain.LoopUntil([&] { return closes == 2; }));
    EXPECT_FALSE(first.Visible());
    EXPECT_FALSE(second.Visible());
}

} // namespace
} // namespace Tarvex
