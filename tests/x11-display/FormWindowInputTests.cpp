/*
 * Sends synthetic key, pointer and close events to a shown form's window from a second connection
 * and compares what the form's handlers report. The handlers append lines of text to one shared
 * log, so a comparison covers order as well as content. A test sends, turns the loop until enough
 * lines have come, then settles once more so that surplus lines show up too. Where nothing should
 * arrive, the loop is still turned first, as an empty log proves nothing before that.
 */
#include "platform/ui/Form.h"
#include "platform/ui/KeyCodes.h"
#include "x11-display/OtherProgram.h"
#include "x11-display/RainSession.h"

#include <gtest/gtest.h>

#include <X11/X.h>
#include <X11/keysym.h>
#include <functional>
#include <string>
#include <vector>

namespace Tarvex {
namespace {

using Testing::TButtonEdge;
using Testing::TOtherProgram;
using Testing::TRainSession;
using Testing::TXid;

// A value other than left or right reads as "middle".
const char* ButtonName(TMouseButton button)
{
    return button == TMouseButton::mbLeft ? "left" : button == TMouseButton::mbRight ? "right" : "middle";
}

// A shown form at the screen's corner, and what its input events said, a
// line each.
class X11FormWindowInputTest : public testing::Test {
protected:
    X11FormWindowInputTest()
    {
        // Large enough that the points sent below fall inside the window; the furthest is 150,90.
        m_form.SetBounds(0, 0, 200, 100);
        // Logs the key's code, which is the same for both cases of a letter: "a" and "A" both give
        // 65 here, and only the key press line tells them apart, with 97 and 65.
        m_form.OnKeyDown = [this](TObject&, std::uint16_t& key, TShiftState shift) {
            Log("key down " + std::to_string(key) + " shift " + std::to_string(shift));
        };
        m_form.OnKeyPress = [this](TObject&, char& key) { Log("key press " + std::to_string(key)); };
        m_form.OnMouseMove = [this](TObject&, TShiftState shift, int x, int y) {
            Log("move " + Point(x, y) + " shift " + std::to_string(shift));
        };
        m_form.OnMouseDown = [this](TObject&, TMouseButton button, TShiftState shift, int x, int y) {
            Log(std::string("down ") + ButtonName(button) + " " + Point(x, y) + " shift " + std::to_string(shift));
        };
        m_form.OnMouseUp = [this](TObject&, TMouseButton button, TShiftState shift, int x, int y) {
            Log(std::string("up ") + ButtonName(button) + " " + Point(x, y) + " shift " + std::to_string(shift));
        };
        m_form.OnClick = [this](TObject&) { Log("click"); };
        m_form.ShowForm();
    }

    // The wait is here and not in the constructor because ASSERT_TRUE returns from the function it
    // stands in, which a constructor does not allow.
    void SetUp() override
    {
        ASSERT_TRUE(
            m_rain.LoopUntil([&] { return m_other.Facts(Window()).value_or(Testing::TWindowFacts {}).Viewable; }));
    }

    TXid Window() { return m_form.Handle(); }
    static std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    void Log(std::string line) { m_log.push_back(std::move(line)); }

    // The session is declared before the form so that it outlives it: the form is made on the
    // session's host.
    TRainSession m_rain;
    TOtherProgram m_other;
    TForm m_form { nullptr, m_rain.Host(), nullptr };
    std::vector<std::string> m_log;
};

TEST_F(X11FormWindowInputTest, KeysAndTheMouseOnItsWindowReachTheFormAsItsInput)
{
    const TXid window = Window();
    // What names the row in a failure, Send causes the input, and Log is the complete log expected
    // from it, not just a part.
    struct TCase {
        const char* What;
        std::function<void()> Send;
        std::vector<std::string> Log;
    };
    const std::vector<TCase> cases {
        { "a letter", [&] { m_other.SendKey(window, XK_a, 0); }, { "key down 65 shift 0", "key press 97" } },
        { "a capital", [&] { m_other.SendKey(window, XK_a, ShiftMask); },
            { "key down 65 shift " + std::to_string(ssShift), "key press 65" } },
        { "Escape", [&] { m_other.SendKey(window, XK_Escape, 0); },
            { "key down " + std::to_string(vkEscape) + " shift 0", "key press 27" } },
        { "an arrow, which types nothing", [&] { m_other.SendKey(window, XK_Left, ControlMask); },
            { "key down " + std::to_string(vkLeft) + " shift " + std::to_string(ssCtrl) } },
        { "a move with the left button down", [&] { m_other.SendMotion(window, 12, 34, Button1Mask); },
            { "move 12,34 shift " + std::to_string(ssLeft) } },
        { "a left click",
            [&] {
                // An X button event carries the state from just before it. The press therefore has
                // no button in its mask, while the release has Button1Mask, which the form reports
                // as ssLeft.
                m_other.SendButton(window, TButtonEdge::Press, Button1, 7, 8, 0);
                m_other.SendButton(window, TButtonEdge::Release, Button1, 7, 9, Button1Mask);
            },
            { "down left 7,8 shift 0", "up left 7,9 shift " + std::to_string(ssLeft), "click" } },
        { "a right press and release with Shift",
            [&] {
                // Unlike the left button, this pair must end without a "click" line. The release
                // is sent without Button3Mask, so Shift is all that either line reports.
                m_other.SendButton(window, TButtonEdge::Press, Button3, 150, 90, ShiftMask);
                m_other.SendButton(window, TButtonEdge::Release, Button3, 150, 90, ShiftMask);
            },
            { "down right 150,90 shift " + std::to_string(ssShift),
                "up right 150,90 shift " + std::to_string(ssShift) } },
        { "a middle press and release",
            [&] {
                m_other.SendButton(window, TButtonEdge::Press, Button2, 1, 2, 0);
                m_other.SendButton(window, TButtonEdge::Release, Button2, 1, 2, 0);
            },
            { "down middle 1,2 shift 0", "up middle 1,2 shift 0" } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        m_log.clear();
        c.Send();
        // At least as many, not exactly: a surplus line then ends the wait at once and fails in
        // the comparison below, instead of running into the time limit.
        EXPECT_TRUE(m_rain.LoopUntil([&] { return m_log.size() >= c.Log.size(); }));
        m_rain.Settle();
        EXPECT_EQ(m_log, c.Log);
    }
}

// Wheel turns come as buttons 4 to 7, and are no press of any button.
TEST_F(X11FormWindowInputTest, AWheelTurnIsNoButtonPress)
{
    for (const unsigned button : { 4u, 5u, 6u, 7u }) {
        m_other.SendButton(Window(), TButtonEdge::Press, button, 10, 10, 0);
        m_other.SendButton(Window(), TButtonEdge::Release, button, 10, 10, 0);
    }
    // Marks the end of the wheel events. The server passes on one client's events in the order
    // sent, so once the key's lines are in the log the eight events before it have been handled,
    // and whatever they logged would stand in front.
    m_other.SendKey(Window(), XK_a, 0);
    ASSERT_TRUE(m_rain.LoopUntil([&] { return !m_log.empty(); }));
    m_rain.Settle();
    EXPECT_EQ(m_log, (std::vector<std::string> { "key down 65 shift 0", "key press 97" }));
}

// The host disables the saver's window while it asks for the password.
TEST_F(X11FormWindowInputTest, ADisabledFormTakesNoInputUntilEnabledAgain)
{
    // Settled first: the loop sends what the window asks of the server
    // before it waits for input.
    m_rain.Api().EnableWindow(Window(), 0);
    m_rain.Settle();
    m_other.SendKey(Window(), XK_a, 0);
    m_other.SendMotion(Window(), 5, 5, 0);
    m_other.SendButton(Window(), TButtonEdge::Press, Button1, 5, 5, 0);
    // The sends were complete on the server before they returned, so this turn handles all three
    // events and an empty log means they were refused, not that they are late.
    m_rain.Settle();
    EXPECT_TRUE(m_log.empty());

    m_rain.Api().EnableWindow(Window(), 1);
    m_rain.Settle();
    m_other.SendKey(Window(), XK_a, 0);
    // Exactly two lines, those of the second key. Had the key sent while disabled been kept and
    // delivered later, the log would hold four and the wait would fail.
    ASSERT_TRUE(m_rain.LoopUntil([&] { return m_log.size() == 2; }));
    EXPECT_EQ(m_log.front(), "key down 65 shift 0");
}

TEST_F(X11FormWindowInputTest, AWindowManagersCloseRequestClosesTheForm)
{
    int closes = 0;
    m_form.OnClose = [&](TObject&, TCloseAction&) { ++closes; };
    m_other.SendCloseRequest(Window());
    ASSERT_TRUE(m_rain.LoopUntil([&] { return closes == 1; }));
    // The form itself must be hidden as soon as the close has been handled; the server's view of
    // the window is waited for separately.
    EXPECT_FALSE(m_form.Visible());
    EXPECT_TRUE(m_rain.LoopUntil([&] { return !m_other.Facts(Window()).value_or(Testing::TWindowFacts {}).Viewable; }));
}

} // namespace
} // namespace Tarvex
