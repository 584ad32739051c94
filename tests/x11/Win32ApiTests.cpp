#include "platform/x11/Win32Api.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Tarvex {
namespace {

// The handle the fixture registers as the program's own window; the next one belongs to another
// program.
constexpr Win32::HWND Form = 0x400007;
constexpr Win32::HWND Other = 0x600001;

// Logs each request as a word, in order, so a test can compare the whole sequence and also notice
// calls that should not have come.
struct TRecordingWindow final : TX11OwnWindow {
    void FacadeShow(bool visible) override { Calls.push_back(visible ? "show" : "hide"); }
    void FacadeEnable(bool enabled) override { Calls.push_back(enabled ? "enable" : "disable"); }
    void FacadeActivate() override { Calls.push_back("activate"); }
    bool FacadeReparent(Win32::HWND parent) override
    {
        // Logged before the answer, so a refused request still shows in the list.
        Calls.push_back("reparent " + std::to_string(parent));
        return AcceptParent;
    }
    void FacadeCursor(bool shown) override { Calls.push_back(shown ? "cursor on" : "cursor off"); }
    std::vector<std::string> Calls;
    bool AcceptParent { true };
};

struct TOtherPrograms final : TX11ForeignWindows {
    bool Exists(Win32::HWND window) override { return Windows.count(window) != 0; }
    // Whatever exists is also viewable here, which is why the other window's style reads as
    // visible.
    bool Viewable(Win32::HWND window) override { return Exists(window); }
    std::set<Win32::HWND> Windows { Other };
};

// Window procedures are plain functions with no object to write to, so the messages go to a
// global, which the fixture clears for each test.
std::vector<Win32::UINT> gSeen;

Win32::LRESULT TARVEX_WNDPROC_CALL Original(Win32::HWND, Win32::UINT message, Win32::WPARAM, Win32::LPARAM)
{
    gSeen.push_back(message);
    // A fixed result the hook can add 1 to, so the return value tells which procedures ran.
    return 40;
}

// A hook as the host installs one: it finds the facade only through
// Delivering() and passes the message on to the procedure it replaced.
Win32::LRESULT TARVEX_WNDPROC_CALL Hook(
    Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam)
{
    TWin32Api* api = TWin32Api::Delivering();
    if (api == nullptr)
        return -1;
    // The offset sets the hook's entries apart from those of the procedure it replaced.
    gSeen.push_back(message + 1000);
    // The property is stored as "old" and read as "Old": names match whatever their case, as in
    // Win32.
    auto previous = reinterpret_cast<Win32::WNDPROC>(reinterpret_cast<Win32::LONG_PTR>(api->GetPropA(window, "Old")));
    return api->CallWindowProcA(previous, window, message, wParam, lParam) + 1;
}

class X11Win32Api : public testing::Test {
protected:
    X11Win32Api()
    {
        gSeen.clear();
        TX11WindowRecord record;
        record.ClassName = "TarvexForm";
        record.Caption = "Tarvex";
        record.Procedure = &Original;
        record.Window = &m_window;
        m_api.AddWindow(Form, std::move(record));
    }

    // The facade keeps pointers to the two objects above it, so they are declared first and
    // destroyed after it.
    TOtherPrograms m_others;
    TRecordingWindow m_window;
    TX11Win32Api m_api { &m_others };
};

TEST_F(X11Win32Api, AHookedProcedureSeesMessagesFirstAndFindsTheFacade)
{
    EXPECT_EQ(m_api.SendMessage(Form, Win32::WM_CLOSE, 0, 0), 40);
    const Win32::LONG_PTR old = m_api.GetWindowLongPtrA(Form, Win32::GWL_WNDPROC);
    // Stored before the hook goes in, since the hook's first message already needs the old
    // procedure to pass on to.
    m_api.SetPropA(Form, "old", reinterpret_cast<void*>(old));
    EXPECT_EQ(m_api.SetWindowLongPtrA(Form, Win32::GWL_WNDPROC, reinterpret_cast<Win32::LONG_PTR>(&Hook)), old);
    // The hook adds 1 to the original's 40.
    EXPECT_EQ(m_api.SendMessage(Form, Win32::WM_CLOSE, 0, 0), 41);
    EXPECT_EQ(gSeen, (std::vector<Win32::UINT> { Win32::WM_CLOSE, Win32::WM_CLOSE + 1000, Win32::WM_CLOSE }));
    EXPECT_EQ(TWin32Api::Delivering(), nullptr) << "only while a procedure runs";
}

TEST_F(X11Win32Api, PostedAndBroadcastMessagesWaitForTheLoop)
{
    EXPECT_EQ(m_api.PostMessageA(Win32::HWND_BROADCAST, Win32::WM_ACTIVATE, Win32::WA_ACTIVE, 0), 1);
    EXPECT_EQ(m_api.PostMessageA(Other, Win32::WM_ACTIVATE, 0, 0), 0)
        << "other programs' windows are not ours to post to";
    EXPECT_TRUE(gSeen.empty());
    // True when something was delivered; the second call finds the queue empty and gives false.
    EXPECT_TRUE(m_api.DeliverPosted());
    EXPECT_EQ(gSeen, std::vector<Win32::UINT> { Win32::WM_ACTIVATE });
    EXPECT_FALSE(m_api.DeliverPosted());
}

TEST_F(X11Win32Api, OwnWindowsCarryOutWhatTheHostAsks)
{
    EXPECT_EQ(m_api.FindWindowA(nullptr, "Tarvex"), Form);
    // A null class name matches any class, so the caption alone decides.
    EXPECT_EQ(m_api.FindWindowA(nullptr, "Display Properties"), 0u);
    m_api.ShowWindow(Form, Win32::SW_HIDE);
    // Writing a style with the disabled bit has the same effect on the window as disabling it.
    m_api.SetWindowLongPtrA(Form, Win32::GWL_STYLE, Win32::WS_CHILD | Win32::WS_DISABLED);
    m_api.SetForegroundWindow(Form);
    EXPECT_EQ(m_api.GetForegroundWindow(), Form);
    // The count goes 0, -1, -2, -1, 0: the first call hides the cursor, the last shows it, and the
    // two between change nothing.
    m_api.ShowCursor(0);
    m_api.ShowCursor(0);
    m_api.ShowCursor(1);
    m_api.ShowCursor(1);
    EXPECT_EQ(m_window.Calls, (std::vector<std::string> { "hide", "disable", "activate", "cursor off", "cursor on" }))
        << "the cursor changes only where the count crosses zero";
}

TEST_F(X11Win32Api, AChildOnlyOfAWindowThatExists)
{
    EXPECT_EQ(m_api.IsWindow(Other), 1);
    EXPECT_EQ(m_api.IsWindow(0x700000), 0);
    EXPECT_EQ(m_api.GetWindowLongPtrA(Other, Win32::GWL_STYLE), Win32::WS_VISIBLE);
    // Refused before the window is asked: the log below holds no entry for this handle.
    EXPECT_EQ(m_api.SetParent(Form, 0x700000), 0u);
    EXPECT_NE(m_api.SetParent(Form, Other), 0u);
    m_window.AcceptParent = false;
    // Parent 0 means the top level and does reach the window, which turns it down here.
    EXPECT_EQ(m_api.SetParent(Form, 0), 0u) << "a refusal of the display is the call's failure";
    EXPECT_EQ(m_window.Calls, (std::vector<std::string> { "reparent " + std::to_string(Other), "reparent 0" }));
    m_api.RemoveWindow(Form);
    EXPECT_EQ(m_api.IsWindow(Form), 0);
    // With the record gone no procedure runs, so the result is 0 and not 40.
    EXPECT_EQ(m_api.SendMessage(Form, Win32::WM_CLOSE, 0, 0), 0);
}

// The display tells nothing of another program's parents and owners.
TEST_F(X11Win32Api, AnotherProgramsWindowIsItsOwnRootAndMayOwnTheForm)
{
    EXPECT_EQ(m_api.GetAncestor(Other, Win32::GA_ROOTOWNER), Other);
    EXPECT_EQ(m_api.GetAncestor(0x700000, Win32::GA_ROOTOWNER), 0u);
    // This sets an owner, not a parent; the form stays a top-level window until SetParent below.
    m_api.SetWindowLongPtrA(Form, Win32::GWL_HWNDPARENT, static_cast<Win32::LONG_PTR>(Other));
    EXPECT_EQ(m_api.GetWindowLongPtrA(Form, Win32::GWL_HWNDPARENT), static_cast<Win32::LONG_PTR>(Other));
    EXPECT_EQ(m_api.GetAncestor(Form, Win32::GA_ROOTOWNER), Form) << "the form is no popup";
    ASSERT_NE(m_api.SetParent(Form, Other), 0u);
    // Once it is a child, the walk to the root goes up through the parent and stops at the other
    // program's window.
    EXPECT_EQ(m_api.GetAncestor(Form, Win32::GA_ROOT), Other);
}

} // namespace
} // namespace Tarvex
