/*
 * Tests what TX11Display reports of the screen, of windows and of a window manager. A second X
 * client, m_other, makes, changes and destroys the windows, and m_display is then asked about them
 * by id. The last test needs neither and checks that connecting fails when no server is there.
 */
#include "platform/x11/Display.h"
#include "platform/x11/Win32Api.h"
#include "x11-display/OtherProgram.h"
#include "x11-display/XvfbServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tarvex {
namespace {

using Testing::TOtherProgram;
using Testing::TXid;

class X11DisplayTest : public testing::Test {
protected:
    TX11Display m_display;
    TOtherProgram m_other;
};

TEST_F(X11DisplayTest, ItsScreenIsTheServersScreen)
{
    EXPECT_EQ(m_display.Width(), Testing::ScreenWidth);
    EXPECT_EQ(m_display.Height(), Testing::ScreenHeight);
    EXPECT_EQ(m_display.Root(), m_other.Root());
}

// The preview's window and xscreensaver's belong to another program, which
// may destroy them at any moment.
TEST_F(X11DisplayTest, AnotherProgramsWindowIsKnownUntilItIsDestroyed)
{
    // The rectangle is given by its edges: 310 - 10 makes the width of 300 and 220 - 20 the height
    // of 200.
    TX11Window window = m_other.MakeWindow(TRect { 10, 20, 310, 220 });
    const TXid handle = window.get().Id;
    int width = 0;
    int height = 0;
    EXPECT_TRUE(m_display.Exists(handle));
    // A window that is not yet mapped exists and has a size, but cannot be seen.
    EXPECT_FALSE(m_display.Viewable(handle));
    EXPECT_TRUE(m_display.Size(handle, width, height));
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);

    m_other.Map(handle);
    m_other.Resize(handle, 320, 240);
    EXPECT_TRUE(m_display.Viewable(handle));
    EXPECT_TRUE(m_display.Size(handle, width, height));
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);

    window.reset();
    // The two clients' requests reach the server separately, so the destruction has to be carried
    // out there before m_display asks.
    m_other.Sync();
    EXPECT_FALSE(m_display.Exists(handle));
    EXPECT_FALSE(m_display.Viewable(handle));
    // A window that goes leaves the caller's size as it was: a form keeps
    // its own size when the window it follows is gone.
    width = -1;
    // Differs from the width's -1, so that swapped values would show as well.
    height = -2;
    EXPECT_FALSE(m_display.Size(handle, width, height));
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -2);
}

TEST_F(X11DisplayTest, HandlesThatAreNoXWindowAreNoWindows)
{
    // Stays alive through the loop, so that the low bits in the third case do name a window. An id
    // of 0x200001 becomes 0x100200001 there, and cutting it to 32 bits would wrongly find the
    // window.
    const TX11Window window = m_other.MakeWindow(TRect { 0, 0, 50, 50 });
    const TXid real = window.get().Id;
    struct TCase {
        const char* What;
        TXid Handle;
    };
    const std::vector<TCase> cases {
        { "none", 0 },
        { "the application's window, a record of the facade alone", TX11Win32Api::ApplicationWindow },
        { "wider than an X window id, though its low bits name one", real | (TXid { 1 } << 32) },
        { "an id the server never gave", 0x1FFFFFFF },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        int width = -1;
        int height = -1;
        EXPECT_FALSE(m_display.Exists(c.Handle));
        EXPECT_FALSE(m_display.Size(c.Handle, width, height));
        EXPECT_EQ(width, -1);
    }
}

// A manager names a check window on the root, which names itself; a
// manager that died leaves the root naming a window that is gone.
TEST_F(X11DisplayTest, AWindowManagerRunsOnlyWhenItsCheckWindowNamesItself)
{
    EXPECT_FALSE(m_display.WindowManagerRuns()) << "on a bare server";

    struct TCase {
        const char* What;
        bool CheckNamesItself;
        bool CheckGone;
        bool Runs;
    };
    const std::vector<TCase> cases {
        { "a running manager", true, false, true },
        { "a check window that names another window", false, false, false },
        { "a manager that is gone", true, true, false },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TX11Window check = m_other.MakeWindow(TRect { 0, 0, 1, 1 });
        const TX11Window elsewhere = m_other.MakeWindow(TRect { 0, 0, 1, 1 });
        const TXid id = check.get().Id;
        m_other.NameCheckWindow(m_other.Root(), id);
        // In the last case the window names itself before it goes, so only its absence can make
        // the answer false.
        m_other.NameCheckWindow(id, c.CheckNamesItself ? id : elsewhere.get().Id);
        if (c.CheckGone) {
            check.reset();
            m_other.Sync();
        }
        EXPECT_EQ(m_display.WindowManagerRuns(), c.Runs);
        // The root outlives the windows of each case, so what it names must not carry over into
        // the next case or test.
        m_other.ForgetCheckWindow();
    }
}

// $DISPLAY for as long as it lives, and what it was before after that.
class TDisplayVariable {
public:
    explicit TDisplayVariable(const char* value)
    {
        // Copied into a string, because setenv may invalidate the pointer getenv returned.
        if (const char* before = std::getenv("DISPLAY"))
            m_before = before;
        setenv("DISPLAY", value, 1);
    }
    ~TDisplayVariable()
    {
        // A variable that was not set is removed again, which is not the same as setting it to an
        // empty string.
        if (m_before)
            setenv("DISPLAY", m_before->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    TDisplayVariable(const TDisplayVariable&) = delete;
    TDisplayVariable& operator=(const TDisplayVariable&) = delete;

private:
    std::optional<std::string> m_before;
};

TEST(X11DisplayConnectionTest, ThrowsWhenThereIsNoDisplayToConnectTo)
{
    // A named object, so the variable still holds this value when the connection is tried below.
    // No server may be running as display 9999.
    const TDisplayVariable nowhere(":9999");
    EXPECT_THROW(TX11Display {}, std::runtime_error);
}

} // namespace
} // namespace Tarvex
