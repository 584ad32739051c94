/*
 * Drives real TForm objects through the headless window system and checks what the system then
 * holds for them: bounds, styles, caption, visibility and foreground. Input goes the other way: it
 * is queued for a form, delivered by DispatchEvents and written down by the form's handlers. The
 * last two tests bring in a worker thread that hands jobs to the main thread through a
 * TMainThreadQueue, and check both the wait that such a job must end and the loops that must run
 * it. The screen's size is the one value shared by the forms in a test, as maximised forms take
 * their bounds from it.
 */
#include "platform/core/MainThreadQueue.h"
#include "platform/headless/Screen.h"
#include "platform/headless/WindowSystem.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormWindowStyle.h"
#include "support/Watchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace Tarvex {
namespace {

using namespace Win32;

class HeadlessFormHostTest : public testing::Test {
protected:
    // Declared ahead of the window system, which is built on it, so it is made first and destroyed
    // last.
    THeadlessScreen m_screen { 800, 600 };
    THeadlessWindowSystem m_windows { m_screen };
};

// A maximised form is where the system put it: the whole screen, whatever
// the border, and its client area is that less the frame. Restored, it goes
// back where it was.
TEST_F(HeadlessFormHostTest, MaximisedFormCoversTheScreenAndRestoresToItsNormalBounds)
{
    struct TCase {
        TFormBorderStyle Border;
        // The width and height that the border takes away from the form's bounds to leave the
        // client area.
        TSize Frame;
    };
    const std::vector<TCase> cases {
        { TFormBorderStyle::bsNone, { 0, 0 } },
        { TFormBorderStyle::bsSingle, { 6, 29 } },
        { TFormBorderStyle::bsDialog, { 6, 29 } },
        { TFormBorderStyle::bsToolWindow, { 6, 29 } },
        { TFormBorderStyle::bsSizeable, { 16, 39 } },
        { TFormBorderStyle::bsSizeToolWin, { 16, 39 } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Border));
        EXPECT_EQ(m_windows.FrameExtent(c.Border), c.Frame);
        TForm form(nullptr, m_windows, nullptr);
        form.SetBorderStyle(c.Border);
        // SetBounds takes left, top, width and height, while BoundsRect and NormalBounds give
        // edges: 40 + 466 = 506 and 30 + 404 = 434.
        form.SetBounds(40, 30, 466, 404);
        form.SetWindowState(TWindowState::wsMaximized);
        EXPECT_EQ(form.BoundsRect(), (TRect { 0, 0, 800, 600 }));
        // For bsSizeable the client area is 800 - 16 = 784 wide and 600 - 39 = 561 high. The
        // canvas must follow it, or painting would be cut to the old size.
        EXPECT_EQ(form.ClientWidth(), 800 - c.Frame.Width);
        EXPECT_EQ(form.ClientHeight(), 600 - c.Frame.Height);
        EXPECT_EQ(form.Canvas().Surface().Height(), 600 - c.Frame.Height);
        // The normal bounds survive the maximising, since they are what wsNormal goes back to.
        EXPECT_EQ(form.NormalBounds(), (TRect { 40, 30, 506, 434 }));
        form.SetWindowState(TWindowState::wsNormal);
        EXPECT_EQ(form.BoundsRect(), (TRect { 40, 30, 506, 434 }));
        // The client height is worked out again on restoring: 404 - 39 = 365 for bsSizeable.
        EXPECT_EQ(form.ClientHeight(), 404 - c.Frame.Height);
    }
    // Made borderless while maximised, as the full-screen saver does it.
    m_screen.SetSize(1024, 768);
    // Here the state is set before the border, the reverse of the loop above. The form is already
    // maximised with a sizeable or other frame when that frame goes, so the change of border has
    // to enlarge the client area and its canvas to the full 1024 by 768. The new screen size is
    // picked up by a form made after the change.
    TForm form(nullptr, m_windows, nullptr);
    form.SetWindowState(TWindowState::wsMaximized);
    form.SetBorderStyle(TFormBorderStyle::bsNone);
    EXPECT_EQ(form.BoundsRect(), (TRect { 0, 0, 1024, 768 }));
    EXPECT_EQ(form.Canvas().Surface().Width(), 1024);
    EXPECT_EQ(form.Canvas().Surface().Height(), 768);
}

TEST_F(HeadlessFormHostTest, FormWindowTakesItsStylesFromTheForm)
{
    struct TCase {
        const char* What;
        TFormBorderStyle Border;
        TWindowState State;
        TFormStyle FormStyle;
        bool Enabled;
        // Style and ExStyle are whole values compared for equality, so an extra bit fails the test
        // just as a lacking one does.
        LONG_PTR Style;
        LONG_PTR ExStyle;
    };
    // The caption and system menu go with each border other than bsNone in the table; the two
    // boxes are expected only for the sizeable and the single border.
    constexpr LONG_PTR framed = WS_CAPTION | WS_SYSMENU;
    constexpr LONG_PTR boxes = WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    const std::vector<TCase> cases {
        { "a new form", TFormBorderStyle::bsSizeable, TWindowState::wsNormal, TFormStyle::fsNormal, true,
            framed | boxes | WS_THICKFRAME, 0 },
        { "the full-screen saver", TFormBorderStyle::bsNone, TWindowState::wsMaximized, TFormStyle::fsStayOnTop, true,
            WS_POPUP | WS_MAXIMIZE, WS_EX_TOPMOST },
        { "the configuration dialog", TFormBorderStyle::bsDialog, TWindowState::wsNormal, TFormStyle::fsNormal, true,
            framed, WS_EX_DLGMODALFRAME },
        { "a minimised single border", TFormBorderStyle::bsSingle, TWindowState::wsMinimized, TFormStyle::fsNormal,
            true, framed | boxes | WS_MINIMIZE, 0 },
        { "a disabled tool window", TFormBorderStyle::bsToolWindow, TWindowState::wsNormal, TFormStyle::fsNormal, false,
            framed | WS_DISABLED, WS_EX_TOOLWINDOW },
        { "a sizeable tool window on top", TFormBorderStyle::bsSizeToolWin, TWindowState::wsNormal,
            TFormStyle::fsStayOnTop, true, framed | WS_THICKFRAME, WS_EX_TOOLWINDOW | WS_EX_TOPMOST },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TForm form(nullptr, m_windows, nullptr);
        // All settings are made before the handle is first asked for, so the window read below has
        // to show them in combination, whatever order they came in.
        form.SetCaption("Form1");
        form.SetBorderStyle(c.Border);
        form.SetWindowState(c.State);
        form.SetFormStyle(c.FormStyle);
        form.SetEnabled(c.Enabled);

        const auto window = m_windows.Window(form.Handle());
        // An assertion that stops the test, because the optional is dereferenced on the next
        // lines.
        ASSERT_TRUE(window.has_value());
        EXPECT_EQ(window->ClassName, "TarvexForm");
        EXPECT_EQ(window->Caption, "Form1");
        EXPECT_EQ(window->Style, c.Style); // made hidden
        EXPECT_EQ(window->ExStyle, c.ExStyle);
        EXPECT_EQ(window->Parent, 0u);
    }
}

TEST_F(HeadlessFormHostTest, FormWindowLivesWithTheFormAndRoutesToIt)
{
    // Kept outside the block so that the handle can still be tested after the form is destroyed.
    HWND handle = 0;
    {
        TForm form(nullptr, m_windows, nullptr);
        form.SetCaption("Form1");
        handle = form.Handle();
        EXPECT_EQ(m_windows.CreateFormWindow(form), handle); // one window per form
        EXPECT_EQ(m_windows.FormWindow(form), handle);

        // The procedure finds the form through the window's property.
        EXPECT_EQ(m_windows.GetPropA(handle, "TarvexForm"), &form);
        EXPECT_NE(m_windows.GetWindowLongPtrA(handle, GWL_WNDPROC), 0);
        // SendMessage calls the window's procedure directly and returns its answer, so no turn of
        // the loop is needed here.
        EXPECT_EQ(m_windows.SendMessage(handle, WM_ACTIVATE, WA_INACTIVE, 0), 0);

        // The caption is the form's, also when it changes later.
        form.SetCaption("Renamed");
        // A null class name matches any class, so the caption alone decides. The old caption must
        // stop matching as well.
        EXPECT_EQ(m_windows.FindWindowA(nullptr, "Renamed"), handle);
        EXPECT_EQ(m_windows.FindWindowA(nullptr, "Form1"), 0u);

        // The window exists from the moment there is a handle, but stays hidden until ShowForm,
        // which also brings it to the foreground. Close only hides it: the window is still looked
        // up and dereferenced afterwards, and it is the form's destruction that ends it.
        EXPECT_FALSE(m_windows.Window(handle)->Visible());
        form.ShowForm();
        EXPECT_TRUE(m_windows.Window(handle)->Visible());
        EXPECT_EQ(m_windows.Foreground(), handle);
        form.Close();
        EXPECT_FALSE(m_windows.Window(handle)->Visible());
        EXPECT_EQ(m_windows.Foreground(), 0u);
    }
    EXPECT_FALSE(m_windows.IsWindow(handle));
}

TEST_F(HeadlessFormHostTest, ShowingAChildFormLeavesTheForegroundAlone)
{
    const HWND preview = m_windows.AddWindow({ .Caption = "Preview" });
    m_windows.SetForegroundWindow(preview);
    TForm form(nullptr, m_windows, nullptr);
    // The parent is set before the form is shown, so ShowForm deals with a child window. Shown as
    // a top-level window, the form would take the foreground, as the test above expects.
    m_windows.SetParent(form.Handle(), preview);
    form.ShowForm();
    EXPECT_TRUE(m_windows.Window(form.Handle())->Visible());
    EXPECT_EQ(m_windows.Foreground(), preview);
}

TEST_F(HeadlessFormHostTest, ApplicationWindowCarriesTheTitle)
{
    // The window can be found by its title or by its class alone, and is visible from the start
    // without a separate call to show it.
    const HWND app = m_windows.CreateApplicationWindow("Tarvex");
    EXPECT_EQ(m_windows.FindWindowA(nullptr, "Tarvex"), app);
    EXPECT_EQ(m_windows.FindWindowA("TarvexApp", nullptr), app);
    EXPECT_TRUE(m_windows.Window(app)->Visible());
    EXPECT_EQ(m_windows.GetWindowLongPtrA(app, GWL_EXSTYLE), WS_EX_APPWINDOW);

    // A new title replaces the old one for searches, while the handle stays the same.
    m_windows.SetApplicationTitle(app, "Renamed");
    EXPECT_EQ(m_windows.FindWindowA(nullptr, "Tarvex"), 0u);
    EXPECT_EQ(m_windows.FindWindowA(nullptr, "Renamed"), app);
    m_windows.DestroyApplicationWindow(app);
    EXPECT_FALSE(m_windows.IsWindow(app));
}

// Adds a shown form whose handlers turn each event into a line of text in m_trace. Tests compare
// the lines, which checks the order and the arguments of the events in one go.
class HeadlessFormInputTest : public HeadlessFormHostTest {
protected:
    HeadlessFormInputTest()
    {
        m_form.SetKeyPreview(true);
        // The shift state is printed as a number after the position: a move to 10,20 with ssShift
        // becomes "move 10,20 1".
        m_form.OnMouseMove = [this](TObject&, TShiftState shift, int x, int y) {
            m_trace.push_back("move " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(shift));
        };
        // The button is printed by its enumeration value, so mbRight at 11,21 reads "down 1
        // 11,21".
        m_form.OnMouseDown = [this](TObject&, TMouseButton button, TShiftState, int x, int y) {
            m_trace.push_back(
                "down " + std::to_string(static_cast<int>(button)) + " " + std::to_string(x) + "," + std::to_string(y));
        };
        m_form.OnMouseUp = [this](TObject&, TMouseButton button, TShiftState, int x, int y) {
            m_trace.push_back(
                "up " + std::to_string(static_cast<int>(button)) + " " + std::to_string(x) + "," + std::to_string(y));
        };
        m_form.OnKeyDown = [this](TObject&, std::uint16_t& key, TShiftState) {
            m_trace.push_back("key " + std::to_string(key));
        };
        m_form.OnKeyPress = [this](TObject&, char& key) { m_trace.push_back(std::string("press ") + key); };
        m_form.SetBounds(0, 0, 200, 150);
        // The form has to be visible before a test sends it anything, because input for a hidden
        // window is dropped.
        m_form.ShowForm();
    }

    // As a member of the derived fixture the form is made after the window system in the base and
    // destroyed before it, so its window always has a system to belong to.
    TForm m_form { nullptr, m_windows, nullptr };
    std::vector<std::string> m_trace;
};

TEST_F(HeadlessFormInputTest, InputArrivesInOrderWhenTheLoopRuns)
{
    // These calls only queue the input. The trace stays empty until DispatchEvents turns the loop,
    // which also returns true because there was something to deliver.
    m_windows.MouseMove(m_form, 10, 20, ssShift);
    m_windows.MouseDown(m_form, TMouseButton::mbRight, 11, 21);
    m_windows.MouseUp(m_form, TMouseButton::mbRight, 12, 22);
    m_windows.KeyDown(m_form, 27);
    m_windows.KeyPress(m_form, 'x');
    EXPECT_TRUE(m_trace.empty());

    EXPECT_TRUE(m_windows.DispatchEvents());
    const std::vector<std::string> expected { "move 10,20 1", "down 1 11,21", "up 1 12,22", "key 27", "press x" };
    EXPECT_EQ(m_trace, expected);
    EXPECT_EQ(m_windows.DroppedInputCount(), 0);
}

TEST_F(HeadlessFormInputTest, WindowsThatCannotTakeInputGetNone)
{
    const HWND window = m_windows.FormWindow(m_form);
    // Visible on purpose: in the case that puts the form inside it, being disabled is then what
    // stops the input, not being hidden.
    const HWND preview = m_windows.AddWindow({ .Caption = "Preview", .Style = WS_VISIBLE | WS_DISABLED });
    struct TCase {
        const char* What;
        // Arrange makes the window unfit for input and Restore undoes just that, so that a case
        // does not carry over into the next.
        std::function<void()> Arrange;
        std::function<void()> Restore;
    };
    // Writing GWL_STYLE replaces the whole style, so WS_VISIBLE is repeated in the child case.
    // Without it the window would also be hidden and the case would not test the disabled bit.
    const std::vector<TCase> cases {
        { "disabled", [&] { m_windows.EnableWindow(window, 0); }, [&] { m_windows.EnableWindow(window, 1); } },
        { "a disabled child",
            [&] { m_windows.SetWindowLongPtrA(window, GWL_STYLE, WS_CHILD | WS_DISABLED | WS_VISIBLE); },
            [&] { m_windows.SetWindowLongPtrA(window, GWL_STYLE, WS_POPUP | WS_VISIBLE); } },
        { "inside a disabled window", [&] { m_windows.SetParent(window, preview); },
            [&] { m_windows.SetParent(window, 0); } },
        { "hidden", [&] { m_windows.ShowWindow(window, SW_HIDE); }, [&] { m_windows.ShowWindow(window, SW_SHOW); } },
    };
    // The system's count runs on through the cases, so the expected total does too: 2, 4, 6 and 8.
    int dropped = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        c.Arrange();
        m_windows.MouseMove(m_form, 1, 1);
        m_windows.KeyDown(m_form, 27);
        m_windows.DispatchEvents();
        dropped += 2;
        EXPECT_TRUE(m_trace.empty());
        EXPECT_EQ(m_windows.DroppedInputCount(), dropped);

        c.Restore();
        // Shows that the window takes input again. If a restore failed, the next case would drop
        // its input for the wrong reason and still pass.
        m_windows.KeyPress(m_form, 'k');
        m_windows.DispatchEvents();
        EXPECT_EQ(m_trace, std::vector<std::string> { "press k" });
        m_trace.clear();
    }
}

TEST_F(HeadlessFormHostTest, WaitForEventsReturnsAtOnceWithEventsQueuedOrOnAHandOff)
{
    TMainThreadQueue handOffs;
    TWatchdog watchdog("WaitForEvents");
    const HWND window = m_windows.AddWindow({ .Caption = "W" });

    // Queues an activation message, so that there is an event waiting when the first wait begins.
    m_windows.Activate(window, WA_ACTIVE);
    m_windows.WaitForEvents(handOffs, -1); // would never end if it waited
    // Empties the queue, which leaves the worker's hand-off as the only thing that can end the
    // second wait.
    EXPECT_TRUE(m_windows.DispatchEvents());

    bool ran = false;
    std::thread worker([&] { handOffs.RunAsMainThread(this, [&] { ran = true; }); });
    // The worker may hand its job over before or after this wait starts, and the wait has to
    // return in both cases.
    m_windows.WaitForEvents(handOffs, -1);
    // The job runs here, on the main thread, and the result is the number of jobs run. It comes
    // before the join, as the worker may be held up until its job is done.
    EXPECT_EQ(handOffs.RunPending(), 1);
    worker.join();
    EXPECT_TRUE(ran);
}

// A handler that runs a loop of its own, as a message box or a dialog does,
// which only waits for and dispatches the system's events: the frames a
// worker hands over still run in it. The application's own loop runs them
// itself, with no message per frame.
TEST_F(HeadlessFormHostTest, AWorkersFramesRunInAModalLoopThatOnlyDispatchesEvents)
{
    TMainThreadQueue handOffs;
    // Made after the queue, so that it goes first.
    THeadlessWindowSystem windows { m_screen };
    // Ties the queue to this window system, so that its dispatching can run jobs handed over by a
    // worker even when nobody calls RunPending.
    windows.ServeHandOffs(handOffs);
    const HWND application = windows.CreateApplicationWindow("Tarvex");
    // Counts afresh at each call, over all messages delivered so far, those that told the
    // application's window of a hand-off.
    const auto handOffMessages = [&] {
        return std::count_if(
            windows.DeliveredMessages().begin(), windows.DeliveredMessages().end(), [&](const THeadlessMessage& m) {
                return m.Window == application && m.Message == THeadlessWindowSystem::HandOffMessage;
            });
    };
    // Both flags are written on one thread and read on the other, hence atomic. The frame count
    // can be a plain int, because the jobs that raise it run on the main thread.
    std::atomic<bool> stop { false };
    std::atomic<bool> stopped { false };
    int frames = 0;
    // Hands over one frame after another until told to stop, then reports that it has left the
    // loop.
    std::thread worker([&] {
        while (!stop)
            handOffs.RunAsMainThread(&handOffs, [&] { ++frames; });
        stopped = true;
    });
    TWatchdog watchdog("frames in a modal loop");

    // The application's loop, as TApplication::Run turns it.
    while (frames < 20) {
        handOffs.RunPending();
        if (!windows.DispatchEvents())
            windows.WaitForEvents(handOffs, 10);
    }
    EXPECT_EQ(handOffMessages(), 0);

    int framesInModalLoop = 0;
    TForm form(nullptr, windows, nullptr);
    // Stands for a modal loop: it does not call RunPending, so the frame count can rise in it only
    // through WaitForEvents and DispatchEvents.
    form.OnKeyDown = [&](TObject&, std::uint16_t&, TShiftState) {
        // Frames are counted from here, so the 20 or more already run by the application's loop do
        // not help the test to pass.
        const int before = frames;
        // Bounded, so that a loop that runs no frames ends and fails.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (frames - before < 5 && std::chrono::steady_clock::now() < giveUp) {
            windows.WaitForEvents(handOffs, 10);
            windows.DispatchEvents();
        }
        framesInModalLoop = frames - before;
    };
    form.ShowForm();
    windows.KeyDown(form, 'M');
    // Delivers the key, which enters the handler. The handler dispatches again inside this call,
    // so the dispatching has to work when nested.
    windows.DispatchEvents();
    EXPECT_GE(framesInModalLoop, 5);
    EXPECT_GE(handOffMessages(), 1);

    // The worker may be in the middle of a hand-off when stop is set. Its frames are therefore run
    // until it says it is out of its loop; joining at once could wait for a frame that nobody runs
    // any more.
    stop = true;
    while (!stopped)
        handOffs.RunPending();
    worker.join();
}

} // namespace
} // namespace Tarvex
