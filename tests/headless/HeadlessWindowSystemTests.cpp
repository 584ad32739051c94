/*
 * Checks how the headless window system imitates the Win32 calls a screen saver makes: windows and
 * their styles, parents, properties and procedures, the foreground, the cursor count, system
 * settings and the message queue. Tests set up windows with AddWindow, make the calls, and compare
 * both the returned values and the state kept inside. Sent messages run the window's procedure at
 * once, while posted ones wait until DispatchEvents. Many calls answer with the previous state, so
 * the steps in several tables build on each other and their order matters.
 */
#include "platform/headless/Screen.h"
#include "platform/headless/WindowSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tarvex {
namespace {

using namespace Win32;

class HeadlessWindowSystemTest : public testing::Test {
protected:
    THeadlessScreen m_screen { 800, 600 };
    THeadlessWindowSystem m_windows { m_screen };
};

TEST_F(HeadlessWindowSystemTest, FindWindowAMatchesWholeCaptionsOfLiveTopLevelWindows)
{
    const HWND dialog = m_windows.AddWindow({ .Caption = "Display Properties", .ClassName = "#32770" });
    const HWND inner = m_windows.AddWindow({ .Caption = "Inner", .Parent = dialog });
    const HWND gone = m_windows.AddWindow({ .Caption = "Gone" });
    // Two windows share this caption. The handle of the second is not kept, as the search must
    // give the one made first.
    const HWND firstTwin = m_windows.AddWindow({ .Caption = "Twin" });
    m_windows.AddWindow({ .Caption = "Twin" });
    m_windows.DestroyWindow(gone);
    // The case for Inner expects 0, which should mean that the search passed it over and not that
    // it was never made.
    ASSERT_NE(inner, 0u);

    struct TCase {
        const char* ClassName;
        const char* WindowName;
        HWND Expected;
    };
    // A null name or class matches anything, and when both are given both must match. Captions are
    // compared whole: a leading part of one or an added space at the end finds nothing.
    const std::vector<TCase> cases {
        { nullptr, "Display Properties", dialog },
        { nullptr, "display PROPERTIES", dialog }, // the system ignores the letters' case
        { nullptr, "Display", 0 },
        { nullptr, "Display Properties ", 0 },
        { nullptr, "Inner", 0 }, // children are not searched
        { nullptr, "Gone", 0 },
        { nullptr, "Twin", firstTwin },
        { "#32770", "Display Properties", dialog },
        { "TarvexForm", "Display Properties", 0 },
        { "#32770", nullptr, dialog },
    };
    for (const TCase& c : cases) {
        // Null is spelled out because a std::string cannot be made from a null pointer.
        SCOPED_TRACE(
            std::string(c.ClassName ? c.ClassName : "nullptr") + ", " + (c.WindowName ? c.WindowName : "nullptr"));
        EXPECT_EQ(m_windows.FindWindowA(c.ClassName, c.WindowName), c.Expected);
    }
}

TEST_F(HeadlessWindowSystemTest, DestroyedWindowsAndTheirChildrenAreGone)
{
    const HWND parent = m_windows.AddWindow({ .Caption = "Parent" });
    const HWND child = m_windows.AddWindow({ .Caption = "Child", .Parent = parent });
    const HWND other = m_windows.AddWindow({ .Caption = "Other" });
    // Puts the window that is about to go in the foreground, so that destroying it has to clear
    // the foreground too.
    m_windows.SetForegroundWindow(parent);
    m_windows.DestroyWindow(parent);

    EXPECT_FALSE(m_windows.IsWindow(parent));
    EXPECT_FALSE(m_windows.IsWindow(child));
    EXPECT_TRUE(m_windows.IsWindow(other));
    // A handle that is no longer a window gives an empty optional.
    EXPECT_FALSE(m_windows.Window(child).has_value());
    EXPECT_EQ(m_windows.GetForegroundWindow(), 0u);
    EXPECT_EQ(m_windows.FindWindowA(nullptr, "Parent"), 0u);

    // Every call on a handle that is no window does nothing and gives 0.
    int data = 0;
    // Each call is wrapped to take just the handle and give an integer, so that one loop can put
    // every bad handle through all of them. Where a call needs another argument it gets a valid
    // one, such as a live parent for SetParent, which leaves the handle as the only reason for the
    // 0.
    const std::vector<std::pair<const char*, std::function<std::intptr_t(HWND)>>> calls {
        { "ShowWindow", [&](HWND w) { return m_windows.ShowWindow(w, SW_SHOW); } },
        { "EnableWindow", [&](HWND w) { return m_windows.EnableWindow(w, 0); } },
        { "SetForegroundWindow", [&](HWND w) { return m_windows.SetForegroundWindow(w); } },
        { "GetWindowLongPtrA", [&](HWND w) { return m_windows.GetWindowLongPtrA(w, GWL_STYLE); } },
        { "SetWindowLongPtrA", [&](HWND w) { return m_windows.SetWindowLongPtrA(w, GWL_STYLE, WS_VISIBLE); } },
        { "SetParent", [&](HWND w) { return static_cast<std::intptr_t>(m_windows.SetParent(w, other)); } },
        { "PostMessageA", [&](HWND w) { return m_windows.PostMessageA(w, WM_ACTIVATE, 0, 0); } },
        { "SetPropA", [&](HWND w) { return m_windows.SetPropA(w, "Data", &data); } },
        { "GetPropA", [&](HWND w) { return reinterpret_cast<std::intptr_t>(m_windows.GetPropA(w, "Data")); } },
        { "IsWindow", [&](HWND w) { return m_windows.IsWindow(w); } },
    };
    for (const auto& [name, call] : calls) {
        // A destroyed window, no window, the broadcast address, and a number that was never given
        // out.
        for (HWND bad : { child, HWND { 0 }, HWND_BROADCAST, HWND { 0x12345 } }) {
            if (std::string(name) == "PostMessageA" && bad == HWND_BROADCAST)
                continue; // the broadcast address is a real destination there
            SCOPED_TRACE(std::string(name) + " on " + std::to_string(bad));
            EXPECT_EQ(call(bad), 0);
        }
    }
    // The refused calls had no side effects: the live window got no new parent, and nothing was
    // queued.
    EXPECT_EQ(m_windows.Window(other)->Parent, 0u);
    EXPECT_FALSE(m_windows.DispatchEvents());

    // A handle is never given again.
    const HWND later = m_windows.AddWindow({ .Caption = "Later" });
    EXPECT_NE(later, parent);
    EXPECT_NE(later, child);
    EXPECT_FALSE(m_windows.IsWindow(child));
}

TEST_F(HeadlessWindowSystemTest, WindowLongsGiveThePreviousValueAndStyleBitsAreTheState)
{
    const HWND window = m_windows.AddWindow({ .Caption = "W", .Style = WS_VISIBLE | WS_POPUP, .ExStyle = 0x40000 });

    // The answer is the value that was replaced, not the new one.
    EXPECT_EQ(m_windows.SetWindowLongPtrA(window, GWL_EXSTYLE, 0x88), 0x40000);
    EXPECT_EQ(m_windows.GetWindowLongPtrA(window, GWL_EXSTYLE), 0x88);

    // Writes the whole style at once. That drops WS_VISIBLE and sets WS_DISABLED, so the window
    // turns hidden and disabled without a call to ShowWindow or EnableWindow.
    EXPECT_EQ(m_windows.SetWindowLongPtrA(window, GWL_STYLE, WS_CHILD | WS_DISABLED), WS_VISIBLE | WS_POPUP);
    EXPECT_EQ(m_windows.GetWindowLongPtrA(window, GWL_STYLE), WS_CHILD | WS_DISABLED);
    EXPECT_FALSE(m_windows.Window(window)->Visible());
    EXPECT_FALSE(m_windows.Window(window)->Enabled());
    // ...and the calls that change the state change the style.
    m_windows.EnableWindow(window, 1);
    m_windows.ShowWindow(window, SW_SHOWNORMAL);
    // Enabling cleared WS_DISABLED and showing added WS_VISIBLE, while WS_CHILD was left as it
    // was.
    EXPECT_EQ(m_windows.GetWindowLongPtrA(window, GWL_STYLE), WS_CHILD | WS_VISIBLE);

    const LONG_PTR original = m_windows.GetWindowLongPtrA(window, GWL_WNDPROC);
    // A window has a procedure from the start, so a replacement always has something to go back
    // to.
    EXPECT_NE(original, 0);
    // The lambda captures nothing, which is what lets it convert to a plain procedure pointer.
    const WNDPROC replacement = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 42; };
    EXPECT_EQ(m_windows.SetWindowLongPtrA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(replacement)), original);
    EXPECT_EQ(m_windows.SendMessage(window, 0x400, 0, 0), 42);

    // An index the window does not have.
    EXPECT_EQ(m_windows.SetWindowLongPtrA(window, -21, 5), 0);
    EXPECT_EQ(m_windows.GetWindowLongPtrA(window, -21), 0);
}

TEST_F(HeadlessWindowSystemTest, SetParentGivesTheOldParentAndRefusesBadHandles)
{
    const HWND preview = m_windows.AddWindow({ .Caption = "Preview" });
    const HWND other = m_windows.AddWindow({ .Caption = "Other" });
    const HWND saver = m_windows.AddWindow({ .Caption = "Saver" });
    const HWND dead = m_windows.AddWindow({ .Caption = "Dead" });
    m_windows.DestroyWindow(dead);

    // Both the window and the new parent have to be live. A refusal gives 0 and leaves the parent
    // as it was.
    EXPECT_EQ(m_windows.SetParent(saver, dead), 0u);
    EXPECT_EQ(m_windows.SetParent(dead, preview), 0u);
    EXPECT_EQ(m_windows.Window(saver)->Parent, 0u);

    // Was top-level: no old parent to give, yet a non-zero answer, as success is.
    EXPECT_NE(m_windows.SetParent(saver, preview), 0u);
    EXPECT_EQ(m_windows.Window(saver)->Parent, preview);
    // Now a child, it is no longer among the windows that a search by caption goes through.
    EXPECT_EQ(m_windows.FindWindowA(nullptr, "Saver"), 0u);
    EXPECT_EQ(m_windows.SetParent(saver, other), preview);
    // A window cannot go under itself or under its own child.
    EXPECT_EQ(m_windows.SetParent(other, saver), 0u);
    EXPECT_EQ(m_windows.SetParent(saver, saver), 0u);
    EXPECT_EQ(m_windows.Window(other)->Parent, 0u);

    // A parent of 0 is not a bad handle here: it makes the window top-level again, and the search
    // finds it once more.
    EXPECT_EQ(m_windows.SetParent(saver, 0), other);
    EXPECT_EQ(m_windows.FindWindowA(nullptr, "Saver"), saver);
}

TEST_F(HeadlessWindowSystemTest, ShowAndEnableGiveThePreviousState)
{
    const HWND window = m_windows.AddWindow({ .Caption = "W" });
    struct TStep {
        const char* What;
        std::function<BOOL()> Call;
        BOOL Expected;
    };
    // Each step starts from the state the one before it left. EnableWindow answers whether the
    // window was disabled and ShowWindow whether it was visible, so the first call of each kind
    // also shows that a new window is enabled and visible.
    const std::vector<TStep> steps {
        { "disable an enabled window", [&] { return m_windows.EnableWindow(window, 0); }, 0 },
        { "disable it again", [&] { return m_windows.EnableWindow(window, 0); }, 1 },
        { "enable it", [&] { return m_windows.EnableWindow(window, 1); }, 1 },
        { "enable it again", [&] { return m_windows.EnableWindow(window, 1); }, 0 },
        { "hide a visible window", [&] { return m_windows.ShowWindow(window, SW_HIDE); }, 1 },
        { "hide it again", [&] { return m_windows.ShowWindow(window, SW_HIDE); }, 0 },
        { "show it", [&] { return m_windows.ShowWindow(window, SW_SHOW); }, 0 },
        { "show it again", [&] { return m_windows.ShowWindow(window, SW_SHOWNORMAL); }, 1 },
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.What);
        // Only zero or non-zero is compared, as that is all these calls promise about their
        // answer.
        EXPECT_EQ(step.Call() != 0, step.Expected != 0);
    }
}

TEST_F(HeadlessWindowSystemTest, ForegroundFollowsTheCallsAndLeavesWithTheWindow)
{
    const HWND first = m_windows.AddWindow({ .Caption = "First" });
    const HWND second = m_windows.AddWindow({ .Caption = "Second" });
    // Making windows does not bring any of them to the foreground; that takes a call.
    EXPECT_EQ(m_windows.GetForegroundWindow(), 0u);
    EXPECT_TRUE(m_windows.SetForegroundWindow(first));
    EXPECT_TRUE(m_windows.SetForegroundWindow(second));
    EXPECT_EQ(m_windows.GetForegroundWindow(), second);
    m_windows.ShowWindow(second, SW_HIDE);
    // Hiding the foreground window leaves no window there. The one that had it earlier does not
    // get it back.
    EXPECT_EQ(m_windows.Foreground(), 0u);
}

TEST_F(HeadlessWindowSystemTest, ShowCursorCountsFromZero)
{
    EXPECT_EQ(m_windows.CursorCount(), 0);
    // The answer is the count after the change. Two hides and three shows end at -2 + 3 = 1.
    const std::vector<std::pair<BOOL, int>> steps { { 0, -1 }, { 0, -2 }, { 1, -1 }, { 1, 0 }, { 1, 1 } };
    for (const auto& [show, count] : steps)
        EXPECT_EQ(m_windows.ShowCursor(show), count);
    EXPECT_EQ(m_windows.CursorCount(), 1);
}

TEST_F(HeadlessWindowSystemTest, ScreenSaverRunningFlagWritesThePreviousState)
{
    // A value the call itself would not write, so that a variable left alone can be told from one
    // set to 0 or 1.
    constexpr BOOL untouched = 0x55555555;
    struct TStep {
        UINT Action;
        UINT Param;
        bool PassValue;
        BOOL Result;
        // What the call is to write through the pointer: the state before this step, or the
        // untouched mark when nothing may be written.
        BOOL Previous;
        bool RunningAfter;
    };
    // The flag runs on from step to step. Step 3 clears it without passing a pointer, and step 4
    // then reads back 0, which proves that the change was made. In step 5 the parameter 7 turns
    // the flag on like any other non-zero value, so step 6 finds 1.
    const std::vector<TStep> steps {
        { SPI_SETSCREENSAVERRUNNING, 1, true, 1, 0, true },
        { SPI_SETSCREENSAVERRUNNING, 1, true, 1, 1, true },
        { 17, 0, true, 0, untouched, true }, // another action is not ours
        { SPI_SETSCREENSAVERRUNNING, 0, false, 1, untouched, false },
        { SPI_SETSCREENSAVERRUNNING, 0, true, 1, 0, false },
        { SPI_SETSCREENSAVERRUNNING, 7, true, 1, 0, true },
        { SPI_SETSCREENSAVERRUNNING, 0, true, 1, 1, false },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TStep& step = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        // The second element stands guard behind the first and would show a write that is too
        // wide.
        BOOL value[2] = { untouched, untouched };
        EXPECT_EQ(
            m_windows.SystemParametersInfoA(step.Action, step.Param, step.PassValue ? value : nullptr, 0), step.Result);
        EXPECT_EQ(value[0], step.Previous);
        EXPECT_EQ(value[1], untouched); // four bytes, no more
        EXPECT_EQ(m_windows.ScreenSaverRunning(), step.RunningAfter);
    }
}

TEST_F(HeadlessWindowSystemTest, GetSystemDirectoryAFollowsTheBufferRules)
{
    const std::string directory = "C:\\WINDOWS\\system32";
    // The path has 19 characters. A successful call returns 19, without the terminator, while a
    // buffer that is too small returns the size needed with it, 20.
    const auto length = static_cast<UINT>(directory.size());
    struct TCase {
        const char* What;
        UINT Size;
        bool PassBuffer;
        UINT Result;
        bool Written;
    };
    const std::vector<TCase> cases {
        { "MAX_PATH", MAX_PATH, true, length, true },
        { "room for the terminator exactly", length + 1, true, length, true },
        { "no room for the terminator", length, true, length + 1, false },
        { "no buffer", 0, false, length + 1, false },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Filled with a mark and longer than the largest size passed, so that a write which should
        // not have happened shows up.
        std::string buffer(MAX_PATH + 1, '#');
        EXPECT_EQ(m_windows.GetSystemDirectoryA(c.PassBuffer ? buffer.data() : nullptr, c.Size), c.Result);
        if (c.Written)
            EXPECT_EQ(buffer.substr(0, length + 1), directory + '\0');
        else
            EXPECT_EQ(buffer, std::string(MAX_PATH + 1, '#'));
    }

    m_windows.SetSystemDirectory("");
    char buffer[MAX_PATH] = "unchanged";
    EXPECT_EQ(m_windows.GetSystemDirectoryA(buffer, MAX_PATH), 0u);
    // A call that returns 0 leaves the buffer as it was.
    EXPECT_STREQ(buffer, "unchanged");
}

TEST_F(HeadlessWindowSystemTest, PropertiesAreFoundByNameInAnyCaseAndRemoved)
{
    const HWND window = m_windows.AddWindow({ .Caption = "W" });
    int first = 1;
    int second = 2;
    EXPECT_TRUE(m_windows.SetPropA(window, "Route", &first));
    EXPECT_TRUE(m_windows.SetPropA(window, "Other", &second));
    EXPECT_EQ(m_windows.GetPropA(window, "ROUTE"), &first);
    // Setting a name again in other letters replaces its value and does not add a second property.
    EXPECT_TRUE(m_windows.SetPropA(window, "route", &second));
    EXPECT_EQ(m_windows.GetPropA(window, "Route"), &second);
    // Removing gives back the pointer that was stored, and a second removal finds nothing. The
    // other property on the window is not affected.
    EXPECT_EQ(m_windows.RemovePropA(window, "Route"), &second);
    EXPECT_EQ(m_windows.GetPropA(window, "Route"), nullptr);
    EXPECT_EQ(m_windows.RemovePropA(window, "Route"), nullptr);
    EXPECT_EQ(m_windows.GetPropA(window, "Other"), &second);
}

// A hook as a screen saver makes one: a static procedure that finds its
// state through a window property, handles some messages and passes the
// rest to the procedure it replaced.
struct THook {
    static constexpr const char* Property = "TestHook";
    // Kept in the form GetWindowLongPtrA gives it, and cast back when the message is passed on.
    LONG_PTR OldProcedure { 0 };
    std::vector<std::string>* Trace { nullptr };

    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // A static procedure has no object to work with. It gets the system from Delivering, which
        // is null outside a delivery, and its own state from the window's property.
        TWin32Api* api = TWin32Api::Delivering();
        auto* hook = api ? static_cast<THook*>(api->GetPropA(window, Property)) : nullptr;
        if (!hook)
            return -1;
        hook->Trace->push_back("hook " + std::to_string(message));
        // The screen saver command ends here and does not reach the old procedure. The comparison
        // is exact, so SC_SCREENSAVE + 1 is passed on.
        if (message == WM_SYSCOMMAND && wParam == SC_SCREENSAVE)
            return 0;
        return api->CallWindowProcA(reinterpret_cast<WNDPROC>(hook->OldProcedure), window, message, wParam, lParam);
    }
};

// The procedure underneath, which answers with the message number.
struct TTarget {
    // A different name from the hook's, so that both can keep their state on the same window.
    static constexpr const char* Property = "TestTarget";
    std::vector<std::string>* Trace { nullptr };

    static LRESULT Procedure(HWND window, UINT message, WPARAM, LPARAM)
    {
        TWin32Api* api = TWin32Api::Delivering();
        auto* target = api ? static_cast<TTarget*>(api->GetPropA(window, Property)) : nullptr;
        if (!target)
            return -1;
        target->Trace->push_back("target " + std::to_string(message));
        // The message number in the answer shows which message got this far: 0x400 gives 1000 +
        // 1024 = 2024.
        return 1000 + message;
    }
};

TEST_F(HeadlessWindowSystemTest, ReplacedProcedureChainsToTheOldOneInOrder)
{
    std::vector<std::string> trace;
    const HWND window = m_windows.AddWindow({ .Caption = "Saver" });
    TTarget target { &trace };
    m_windows.SetPropA(window, TTarget::Property, &target);
    m_windows.SetWindowLongPtrA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&TTarget::Procedure));

    // The old procedure has to be read before the hook is put in, or the hook would find its own
    // address there and call itself without end. The property is set before the procedure too, so
    // the first message already finds its state.
    THook hook { m_windows.GetWindowLongPtrA(window, GWL_WNDPROC), &trace };
    m_windows.SetPropA(window, THook::Property, &hook);
    m_windows.SetWindowLongPtrA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&THook::Procedure));
    EXPECT_EQ(TWin32Api::Delivering(), nullptr);

    // The target's answer comes back through the hook unchanged.
    EXPECT_EQ(m_windows.SendMessage(window, 0x400, 0, 0), 1000 + 0x400);
    m_windows.SysCommand(window, SC_SCREENSAVE);
    m_windows.SysCommand(window, SC_SCREENSAVE + 1);
    m_windows.Activate(window, WA_INACTIVE);
    // The two lines are from the message sent directly, one from the hook and one from the target.
    EXPECT_EQ(trace.size(), 2u); // posted messages wait for the loop
    EXPECT_TRUE(m_windows.DispatchEvents());

    // 274 is WM_SYSCOMMAND and 6 is WM_ACTIVATE. The first 274 has no target line after it because
    // the hook kept the screen saver command; the second passed through.
    const std::vector<std::string> expected { "hook 1024", "target 1024", "hook 274", "hook 274", "target 274",
        "hook 6", "target 6" };
    EXPECT_EQ(trace, expected);

    // Unhooked, messages reach the old procedure alone.
    trace.clear();
    EXPECT_EQ(m_windows.SetWindowLongPtrA(window, GWL_WNDPROC, hook.OldProcedure),
        reinterpret_cast<LONG_PTR>(&THook::Procedure));
    m_windows.SendMessage(window, 0x401, 0, 0);
    // A procedure called straight through CallWindowProcA finds its way too.
    EXPECT_EQ(m_windows.CallWindowProcA(&TTarget::Procedure, window, 0x402, 0, 0), 1000 + 0x402);
    EXPECT_EQ(trace, (std::vector<std::string> { "target 1025", "target 1026" }));
    // The system is given out only during a delivery and is withdrawn once it ends.
    EXPECT_EQ(TWin32Api::Delivering(), nullptr);
}

TEST_F(HeadlessWindowSystemTest, BroadcastReachesEveryTopLevelWindowWhenTheLoopRuns)
{
    const HWND saver = m_windows.AddWindow({ .Caption = "Saver" });
    // Given a style without WS_VISIBLE and with WS_DISABLED, to show that neither being hidden nor
    // being disabled keeps a window from a broadcast.
    const HWND hidden = m_windows.AddWindow({ .Caption = "Hidden", .Style = WS_DISABLED });
    m_windows.AddWindow({ .Caption = "Child", .Parent = saver }); // not reached: not top-level
    const HWND doomed = m_windows.AddWindow({ .Caption = "Doomed" });

    EXPECT_TRUE(m_windows.PostMessageA(HWND_BROADCAST, WM_ACTIVATE, WA_ACTIVE, static_cast<LPARAM>(saver)));
    EXPECT_TRUE(m_windows.PostMessageA(doomed, WM_ACTIVATE, WA_ACTIVE, 0));
    EXPECT_FALSE(m_windows.PostMessageA(0x12345, WM_ACTIVATE, WA_ACTIVE, 0));
    EXPECT_TRUE(m_windows.DeliveredMessages().empty());
    // Destroyed between the posting and the turn of the loop, so it gets neither the broadcast nor
    // the message posted to it alone.
    m_windows.DestroyWindow(doomed);
    EXPECT_TRUE(m_windows.DispatchEvents());

    const auto activate = [&](HWND window) {
        return THeadlessMessage { window, WM_ACTIVATE, WA_ACTIVE, static_cast<LPARAM>(saver) };
    };
    // The windows get the broadcast in the order they were made.
    EXPECT_EQ(m_windows.DeliveredMessages(), (std::vector<THeadlessMessage> { activate(saver), activate(hidden) }));
    // One record for each call to PostMessageA: the broadcast counts once whatever number of
    // windows it reaches, and the refused post to an unknown handle is recorded as well.
    EXPECT_EQ(m_windows.PostedMessages().size(), 3u);
    EXPECT_EQ(m_windows.PostedMessages()[0], activate(HWND_BROADCAST));
    EXPECT_FALSE(m_windows.DispatchEvents());
}

TEST_F(HeadlessWindowSystemTest, MessagesPostedWhileDispatchingWaitForTheNextTurn)
{
    const HWND window = m_windows.AddWindow({ .Caption = "W" });
    // The plus sign turns the lambda into a function pointer, which the cast to an integer needs.
    m_windows.SetWindowLongPtrA(
        window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT message, WPARAM, LPARAM) -> LRESULT {
            // Only the first message posts another, so the exchange ends after two turns.
            if (message == 0x400)
                TWin32Api::Delivering()->PostMessageA(w, 0x401, 0, 0);
            return 0;
        }));
    m_windows.PostMessageA(window, 0x400, 0, 0);

    EXPECT_TRUE(m_windows.DispatchEvents());
    // A turn delivers what was queued when it began. The 0x401 posted meanwhile stays behind, so a
    // procedure that keeps posting cannot hold the loop in one turn for ever.
    EXPECT_EQ(m_windows.DeliveredMessages().size(), 1u);
    EXPECT_TRUE(m_windows.EventsWaiting());
    EXPECT_TRUE(m_windows.DispatchEvents());
    // Stops the test if the second message is not there, as the next line indexes it.
    ASSERT_EQ(m_windows.DeliveredMessages().size(), 2u);
    EXPECT_EQ(m_windows.DeliveredMessages()[1].Message, 0x401u);
    EXPECT_FALSE(m_windows.DispatchEvents());
}

TEST_F(HeadlessWindowSystemTest, CallLogRecordsTheProgramsCallsInOrder)
{
    const HWND app = m_windows.AddWindow({ .Caption = "Tarvex" }); // a test's own set-up is not logged
    m_windows.AddLibrary("C:\\WINDOWS\\system32\\PASSWORD.CPL").ExportVerifyScreenSavePwd({ 1 });
    BOOL previous = 0;
    char directory[MAX_PATH];

    // The search gives the same handle as app, so the log shows 0x10010 for both.
    const HWND found = m_windows.FindWindowA(nullptr, "Tarvex");
    m_windows.ShowWindow(found, SW_HIDE);
    m_windows.SetWindowLongPtrA(found, GWL_EXSTYLE, 0x88);
    m_windows.SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, 1, &previous, 0);
    m_windows.ShowCursor(0);
    m_windows.PostMessageA(HWND_BROADCAST, WM_ACTIVATE, WA_ACTIVE, static_cast<LPARAM>(app));
    m_windows.Sleep(0);
    m_windows.SetForegroundWindow(app);
    m_windows.GetSystemDirectoryA(directory, MAX_PATH);
    const HMODULE module = m_windows.LoadLibraryA("C:\\WINDOWS\\system32\\PASSWORD.CPL");
    const FARPROC verify = m_windows.GetProcAddress(module, "VerifyScreenSavePwd");
    m_windows.CallVerifyScreenSavePwd(verify, app);
    m_windows.FreeLibrary(module);
    // A call that fails on a zero handle is logged like the others.
    m_windows.EnableWindow(0, 1);
    m_windows.OpenUrl("https://example.org/tarvex/");
    // Sending a message and turning the loop leave nothing in the log, so the expected list ends
    // with the line before.
    m_windows.SendMessage(app, 0x400, 0, 0);
    m_windows.DispatchEvents();

    // The expected lines have this handle written into them. A different first handle would make
    // the whole comparison fail in a way that is hard to read, so it is checked first.
    ASSERT_EQ(app, 0x10010u);
    // Not all arguments are logged. For SystemParametersInfoA the line has the action, 97 for
    // SPI_SETSCREENSAVERRUNNING, the parameter and the last argument, but not the pointer; for
    // GetSystemDirectoryA it has only the size, 260 for MAX_PATH. The library function called
    // through its entry appears under its own name.
    const std::vector<std::string> expected {
        "FindWindowA(nullptr, \"Tarvex\")",
        "ShowWindow(0x10010, 0)",
        "SetWindowLongPtrA(0x10010, GWL_EXSTYLE, 0x88)",
        "SystemParametersInfoA(97, 1, 0)",
        "ShowCursor(0)",
        "PostMessageA(0xFFFF, 0x6, 0x1, 0x10010)",
        "Sleep(0)",
        "SetForegroundWindow(0x10010)",
        "GetSystemDirectoryA(260)",
        "LoadLibraryA(\"C:\\WINDOWS\\system32\\PASSWORD.CPL\")",
        "GetProcAddress(0x10000000, \"VerifyScreenSavePwd\")",
        "VerifyScreenSavePwd(0x10010)",
        "FreeLibrary(0x10000000)",
        "EnableWindow(0x0, 1)",
        "OpenUrl(\"https://example.org/tarvex/\")",
    };
    EXPECT_EQ(m_windows.CallLog(), expected);
    EXPECT_EQ(m_windows.OpenedUrls(), std::vector<std::string> { "https://example.org/tarvex/" });
}

} // namespace
} // namespace Tarvex
