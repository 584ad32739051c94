#include "platform/x11/Display.h"
#include "platform/x11/ErrorTrap.h"
#include "platform/x11/XResource.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace Tarvex {
namespace {

// A window of the program's own that is there, and one it has destroyed:
// any request that names the second fails.
class X11ErrorTrapTest : public testing::Test {
protected:
    X11ErrorTrapTest()
    {
        Display* x = m_display.Get();
        m_window = TX11Window(TX11Resource { x, XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 10, 10, 0, 0, 0) });
        m_gone = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 10, 10, 0, 0, 0);
        XDestroyWindow(x, m_gone);
        XSync(x, False);
    }

    void FailingRequest() { XMapWindow(m_display.Get(), m_gone); }
    void GoodRequest() { XMapWindow(m_display.Get(), m_window.get().Id); }

    TX11Display m_display; // installs the quiet handler
    TX11Window m_window;
    Window m_gone { 0 };
};

TEST_F(X11ErrorTrapTest, CatchesTheRequestsThatFailAndOnlyThose)
{
    Display* x = m_display.Get();
    struct TCase {
        const char* What;
        std::function<void()> Request;
        bool Fails;
    };
    const std::vector<TCase> cases {
        { "mapping a destroyed window", [&] { FailingRequest(); }, true },
        { "asking the attributes of a destroyed window",
            [&] {
                XWindowAttributes attributes {};
                XGetWindowAttributes(x, m_gone, &attributes);
            },
            true },
        { "freeing a cursor that is none", [&] { XFreeCursor(x, m_gone); }, true },
        { "mapping a window that is there", [&] { GoodRequest(); }, false },
        { "asking the attributes of the root",
            [&] {
                XWindowAttributes attributes {};
                XGetWindowAttributes(x, DefaultRootWindow(x), &attributes);
            },
            false },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TX11ErrorTrap trap(x);
        c.Request();
        EXPECT_EQ(trap.Failed(), c.Fails);
    }
}

TEST_F(X11ErrorTrapTest, FailedTellsOfTheErrorsSinceItWasLastAsked)
{
    TX11ErrorTrap trap(m_display.Get());
    FailingRequest();
    EXPECT_TRUE(trap.Failed());
    EXPECT_FALSE(trap.Failed());
    GoodRequest();
    EXPECT_FALSE(trap.Failed());
    FailingRequest();
    FailingRequest();
    GoodRequest();
    EXPECT_TRUE(trap.Failed());
    EXPECT_FALSE(trap.Failed());
}

// Requests not yet answered when a trap is made are not its own: it waits
// for their errors first.
TEST_F(X11ErrorTrapTest, AnErrorBeforeTheTrapIsNotItsOwn)
{
    FailingRequest();
    TX11ErrorTrap trap(m_display.Get());
    GoodRequest();
    EXPECT_FALSE(trap.Failed());
}

// An outer trap is alive while an inner one is: it sees the errors of the
// inner trap's requests as well, and the inner trap none of the outer's
// made before it.
TEST_F(X11ErrorTrapTest, NestedTrapsEachSeeTheErrorsOfTheirOwnLifetime)
{
    {
        TX11ErrorTrap outer(m_display.Get());
        {
            TX11ErrorTrap inner(m_display.Get());
            FailingRequest();
            EXPECT_TRUE(inner.Failed());
        }
        EXPECT_TRUE(outer.Failed());
    }
    {
        TX11ErrorTrap outer(m_display.Get());
        FailingRequest();
        {
            TX11ErrorTrap inner(m_display.Get());
            GoodRequest();
            EXPECT_FALSE(inner.Failed());
        }
        EXPECT_TRUE(outer.Failed());
        EXPECT_FALSE(outer.Failed());
    }
}

// In a child process each: Xlib's own handler ends the program on an
// error, which is what the quiet handler is there to prevent.
[[noreturn]] void FailOutsideATrap(Display* x)
{
    const Window gone = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(x, gone);
    XMapWindow(x, gone);
    XSync(x, False);
    std::fprintf(stderr, "still running\n");
    std::_Exit(0);
}

TEST(X11ErrorTrapDeathTest, AnErrorOutsideATrapEndsTheProgramOnlyWithoutTheQuietHandler)
{
    EXPECT_EXIT(
        {
            XSetErrorHandler(nullptr);
            FailOutsideATrap(XOpenDisplay(nullptr));
        },
        testing::ExitedWithCode(1), "BadWindow");
    EXPECT_EXIT(
        {
            XSetErrorHandler(nullptr);
            const TX11Display display;
            FailOutsideATrap(display.Get());
        },
        testing::ExitedWithCode(0), "still running");
}

} // namespace
} // namespace Tarvex
