#include "platform/core/MainThreadQueue.h"
#include "platform/core/Win32Api.h"
#include "platform/gfx/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/win32/FormHost.h"
#include "support/Watchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Tarvex {
namespace {

HWND WindowOf(TForm& form) { return reinterpret_cast<HWND>(form.Handle()); }

TSize ClientSizeOf(HWND window)
{
    RECT client {};
    GetClientRect(window, &client);
    return TSize { client.right, client.bottom };
}

RECT OuterOf(HWND window)
{
    RECT outer {};
    GetWindowRect(window, &outer);
    return outer;
}

std::string TextOf(HWND window)
{
    char text[256] {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)); }
DWORD ExStyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE)); }

// What the window shows at a client point, read back from the screen.
COLORREF ShownAt(HWND window, int x, int y)
{
    const HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

void FillCanvas(TForm& form, const TRect& area, TColor colour)
{
    form.Canvas().Brush.Style = TBrushStyle::bsSolid;
    form.Canvas().Brush.Color = colour;
    form.Canvas().FillRect(area);
}

class FormHostTest : public ::testing::Test {
protected:
    TForm& MakeForm()
    {
        m_forms.push_back(std::make_unique<TForm>(nullptr, Host, nullptr));
        return *m_forms.back();
    }

    // Runs what the loop would: what is waiting, paints included.
    void Dispatch() { Host.DispatchEvents(); }

    TWin32FormHost Host;

private:
    // After the host: the forms and their windows go first.
    std::vector<std::unique_ptr<TForm>> m_forms;
};

struct TShapeCase {
    const char* Name;
    TFormBorderStyle Border;
    TWindowState State;
    TFormStyle Style;
    TPosition Position;
    DWORD StyleSet;
    DWORD StyleClear;
    DWORD ExStyleSet;
};

const TShapeCase ShapeCases[] = {
    { "sizeable", TFormBorderStyle::bsSizeable, TWindowState::wsNormal, TFormStyle::fsNormal, TPosition::poDesigned,
        WS_OVERLAPPEDWINDOW, WS_POPUP | WS_MAXIMIZE, 0 },
    { "centred dialog", TFormBorderStyle::bsDialog, TWindowState::wsNormal, TFormStyle::fsNormal,
        TPosition::poScreenCenter, WS_CAPTION | WS_SYSMENU | WS_DLGFRAME, WS_THICKFRAME | WS_MAXIMIZEBOX,
        WS_EX_DLGMODALFRAME },
    { "full screen", TFormBorderStyle::bsNone, TWindowState::wsMaximized, TFormStyle::fsStayOnTop,
        TPosition::poDesigned, WS_POPUP | WS_MAXIMIZE, WS_CAPTION | WS_THICKFRAME, WS_EX_TOPMOST },
};

} // namespace

// The client area is the model's client size whatever the border, so the
// host's frame sizes are the system's own; placement follows the model.
TEST_F(FormHostTest, AWindowTakesTheShapeTheModelHasWhenItIsMade)
{
    for (const TShapeCase& shape : ShapeCases) {
        SCOPED_TRACE(shape.Name);
        TForm& form = MakeForm();
        form.SetBounds(100, 80, 400, 300);
        form.SetBorderStyle(shape.Border);
        form.SetClientWidth(390);
        form.SetClientHeight(337);
        form.SetWindowState(shape.State);
        form.SetFormStyle(shape.Style);
        form.SetPosition(shape.Position);
        const HWND window = WindowOf(form);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(StyleOf(window) & shape.StyleSet, shape.StyleSet);
        EXPECT_EQ(StyleOf(window) & shape.StyleClear, 0u);
        EXPECT_EQ(ExStyleOf(window) & shape.ExStyleSet, shape.ExStyleSet);
        EXPECT_FALSE(IsWindowVisible(window));

        form.ShowForm();
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(ClientSizeOf(window), (TSize { form.ClientWidth(), form.ClientHeight() }));
        const RECT outer = OuterOf(window);
        if (shape.State == TWindowState::wsMaximized) {
            // The whole desktop (here one monitor).
            EXPECT_EQ(outer.left, GetSystemMetrics(SM_XVIRTUALSCREEN));
            EXPECT_EQ(outer.top, GetSystemMetrics(SM_YVIRTUALSCREEN));
            EXPECT_EQ(outer.right, outer.left + GetSystemMetrics(SM_CXVIRTUALSCREEN));
            EXPECT_EQ(outer.bottom, outer.top + GetSystemMetrics(SM_CYVIRTUALSCREEN));
            EXPECT_EQ(form.BoundsRect(), (TRect { outer.left, outer.top, outer.right, outer.bottom }));
        } else if (shape.Position == TPosition::poScreenCenter) {
            EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - form.Width()) / 2);
            EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - form.Height()) / 2);
            EXPECT_EQ(form.Left(), outer.left);
            EXPECT_EQ(form.Top(), outer.top);
        } else {
            EXPECT_EQ(outer.left, 100);
            EXPECT_EQ(outer.top, 80);
        }
    }
}

// The application's window carries the program's one taskbar button: a
// form's window is owned by it, so it gets no button of its own, and it is
// visible, so that it shows its button until the screen-saver host hides it.
TEST_F(FormHostTest, FormWindowsAreOwnedByTheApplicationWindow)
{
    const HWND application = reinterpret_cast<HWND>(Host.CreateApplicationWindow("Tarvex owner test"));
    ASSERT_NE(application, nullptr);
    EXPECT_TRUE(IsWindowVisible(application));
    EXPECT_EQ(GetWindow(application, GW_OWNER), nullptr);
    TForm& form = MakeForm();
    form.ShowForm();
    const HWND window = WindowOf(form);
    EXPECT_EQ(GetWindow(window, GW_OWNER), application);
    EXPECT_EQ(ExStyleOf(window) & WS_EX_APPWINDOW, 0u);
}

TEST_F(FormHostTest, WhatIsDrawnOnTheCanvasIsWhatTheWindowShowsAfterTheLoopsTurn)
{
    TForm& form = MakeForm();
    form.SetBorderStyle(TFormBorderStyle::bsNone);
    form.SetBounds(10, 10, 200, 150);
    form.ShowForm();
    Dispatch();
    EXPECT_EQ(ShownAt(WindowOf(form), 30, 30), RGB(0, 0, 0));

    FillCanvas(form, TRect { 20, 20, 60, 60 }, 0xFF0000);
    Dispatch();
    EXPECT_EQ(ShownAt(WindowOf(form), 30, 30), RGB(255, 0, 0));
    EXPECT_EQ(ShownAt(WindowOf(form), 70, 30), RGB(0, 0, 0));

    // Only the changed cells are sent: a second change shows as well.
    FillCanvas(form, TRect { 25, 25, 35, 35 }, 0x00C000);
    Dispatch();
    EXPECT_EQ(ShownAt(WindowOf(form), 30, 30), RGB(0, 0xC0, 0));
    EXPECT_EQ(ShownAt(WindowOf(form), 50, 50), RGB(255, 0, 0));
}

// As the screen-saver host makes a preview: the window takes a parent and
// a child's style behind the model's back; the model's later changes move
// it within the parent and leave it a child, and what the canvas does not
// cover shows in the form's colour.
TEST_F(FormHostTest, AWindowMadeAChildByAnotherOwnerStaysOneAndFollowsTheModelInsideItsParent)
{
    TForm& parentForm = MakeForm();
    parentForm.SetBorderStyle(TFormBorderStyle::bsNone);
    parentForm.SetBounds(300, 300, 320, 240);
    parentForm.ShowForm();
    const HWND parent = WindowOf(parentForm);

    TForm& form = MakeForm();
    form.SetColor(0x0000FF);
    const HWND window = WindowOf(form);
    SetWindowLongPtrA(window, GWL_STYLE, WS_CHILD | WS_VISIBLE | WS_DISABLED);
    SetParent(window, parent);
    form.SetWidth(152);
    form.SetHeight(112);
    form.SetTop(5);
    form.SetLeft(7);
    form.SetBorderStyle(TFormBorderStyle::bsDialog);
    form.ShowForm();
    Dispatch();

    EXPECT_EQ(GetParent(window), parent);
    EXPECT_EQ(StyleOf(window) & (WS_CHILD | WS_DISABLED | WS_CAPTION), DWORD { WS_CHILD | WS_DISABLED });
    RECT place = OuterOf(window);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, 7);
    EXPECT_EQ(place.top, 5);
    EXPECT_EQ(place.right - place.left, 152);
    EXPECT_EQ(place.bottom - place.top, 112);
    ASSERT_LT(form.ClientWidth(), 150);
    EXPECT_EQ(ShownAt(window, 150, 110), RGB(0, 0, 255));
}

namespace {

struct TInputCase {
    const char* Name;
    UINT Message;
    WPARAM WParam;
    LPARAM LParam;
    const char* Expected;
};

} // namespace

TEST_F(FormHostTest, TheWindowsInputReachesTheFormsEvents)
{
    const TInputCase cases[] = {
        // The loop translates a key into its character, as the system's does.
        { "key", WM_KEYDOWN, VK_ESCAPE, 0, "down 27; press \x1B" },
        { "character", WM_CHAR, 'x', 0, "press x" },
        { "move", WM_MOUSEMOVE, 0, MAKELPARAM(5, 7), "move 5,7" },
        { "left press", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(9, 4), "mouse down 0 9,4" },
        { "right release", WM_RBUTTONUP, 0, MAKELPARAM(3, 2), "mouse up 1 3,2" },
        { "close", WM_CLOSE, 0, 0, "close" },
    };
    for (const TInputCase& input : cases) {
        SCOPED_TRACE(input.Name);
        std::string seen;
        // Goes before what its events write to.
        TForm form(nullptr, Host, nullptr);
        form.SetBounds(50, 50, 300, 200);
        const auto see = [&seen](const std::string& event) { seen += (seen.empty() ? "" : "; ") + event; };
        form.OnKeyDown = [&](TObject&, std::uint16_t& key, TShiftState) { see("down " + std::to_string(key)); };
        form.OnKeyPress = [&](TObject&, char& key) { see(std::string("press ") + key); };
        form.OnMouseMove = [&](TObject&, TShiftState, int x, int y) {
            see("move " + std::to_string(x) + "," + std::to_string(y));
        };
        const auto mouse = [&see](const char* what) {
            return [&see, what](TObject&, TMouseButton button, TShiftState, int x, int y) {
                see(std::string(what) + std::to_string(static_cast<int>(button)) + " " + std::to_string(x) + ","
                    + std::to_string(y));
            };
        };
        form.OnMouseDown = mouse("mouse down ");
        form.OnMouseUp = mouse("mouse up ");
        form.OnClose = [&](TObject&, TCloseAction&) { see("close"); };
        form.ShowForm();
        Dispatch();
        seen.clear();

        PostMessageA(WindowOf(form), input.Message, input.WParam, input.LParam);
        Dispatch();
        EXPECT_EQ(seen, input.Expected);
        if (input.Message == WM_CLOSE) {
            EXPECT_FALSE(IsWindowVisible(WindowOf(form)));
        }
    }
}

TEST_F(FormHostTest, LaterChangesOfTheModelReachTheWindow)
{
    TForm& form = MakeForm();
    form.SetBounds(40, 40, 300, 200);
    form.SetCaption("Before");
    form.ShowForm();
    const HWND window = WindowOf(form);

    form.SetCaption("After");
    form.SetBounds(60, 70, 320, 240);
    form.SetBorderStyle(TFormBorderStyle::bsDialog);
    form.SetFormStyle(TFormStyle::fsStayOnTop);
    form.SetEnabled(false);

    EXPECT_EQ(TextOf(window), "After");
    const RECT outer = OuterOf(window);
    EXPECT_EQ(outer.left, 60);
    EXPECT_EQ(outer.top, 70);
    EXPECT_EQ(outer.right - outer.left, 320);
    EXPECT_EQ(outer.bottom - outer.top, 240);
    EXPECT_EQ(StyleOf(window) & WS_THICKFRAME, 0u);
    EXPECT_NE(ExStyleOf(window) & WS_EX_DLGMODALFRAME, 0u);
    EXPECT_EQ(ClientSizeOf(window), (TSize { form.ClientWidth(), form.ClientHeight() }));
    EXPECT_NE(ExStyleOf(window) & WS_EX_TOPMOST, 0u);
    EXPECT_FALSE(IsWindowEnabled(window));
    EXPECT_TRUE(IsWindowVisible(window));
}

// A maximised borderless form is the full-screen saver: it covers the whole
// desktop, the virtual screen of every monitor, and whatever moves it (the
// system fitting it to one monitor, a change of monitors) it goes back over
// all of it, the model and the canvas with it. Unmaximised, it goes where it
// is put.
TEST_F(FormHostTest, AFullScreenWindowStaysOverTheWholeDesktop)
{
    const TRect desktop { GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
        GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
        GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN) };
    EXPECT_EQ(Host.MaximizedBounds(TFormBorderStyle::bsNone), desktop);
    TForm& form = MakeForm();
    form.SetBounds(100, 80, 400, 300);
    form.SetBorderStyle(TFormBorderStyle::bsNone);
    form.SetWindowState(TWindowState::wsMaximized);
    form.ShowForm();
    const HWND window = WindowOf(form);
    const auto outer = [&] {
        const RECT rect = OuterOf(window);
        return TRect { rect.left, rect.top, rect.right, rect.bottom };
    };
    EXPECT_EQ(outer(), desktop);

    SetWindowPos(window, nullptr, 10, 20, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(outer(), desktop);
    SendMessageA(window, WM_DISPLAYCHANGE, 32, MAKELPARAM(desktop.Width(), desktop.Height()));
    Dispatch();
    EXPECT_EQ(outer(), desktop);
    EXPECT_TRUE(IsZoomed(window));
    EXPECT_EQ(form.BoundsRect(), desktop);
    EXPECT_EQ(ClientSizeOf(window), (TSize { desktop.Width(), desktop.Height() }));
    EXPECT_EQ(form.Canvas().Surface().Width(), desktop.Width());
    EXPECT_EQ(form.Canvas().Surface().Height(), desktop.Height());

    form.SetWindowState(TWindowState::wsNormal);
    SetWindowPos(window, nullptr, 10, 20, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(outer(), (TRect { 10, 20, 310, 220 }));
    EXPECT_EQ(form.BoundsRect(), (TRect { 10, 20, 310, 220 }));
}

// The canvas always matches what is seen, also when the system maximises.
TEST_F(FormHostTest, TheSystemMaximisingAndRestoringAWindowReachesTheModel)
{
    TForm& form = MakeForm();
    form.SetBounds(40, 40, 300, 200);
    form.ShowForm();
    const HWND window = WindowOf(form);

    ShowWindow(window, SW_MAXIMIZE);
    EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized);
    const RECT maximized = OuterOf(window);
    EXPECT_EQ(form.BoundsRect(), (TRect { maximized.left, maximized.top, maximized.right, maximized.bottom }));
    EXPECT_EQ(ClientSizeOf(window), (TSize { form.Canvas().Surface().Width(), form.Canvas().Surface().Height() }));

    ShowWindow(window, SW_RESTORE);
    EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
    EXPECT_EQ(form.BoundsRect(), (TRect { 40, 40, 340, 240 }));

    // Moved by the user, maximised and restored: back where the user put it.
    SetWindowPos(window, nullptr, 50, 60, 310, 220, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(form.BoundsRect(), (TRect { 50, 60, 360, 280 }));
    ShowWindow(window, SW_MAXIMIZE);
    EXPECT_EQ(form.BoundsRect().Width(), maximized.right - maximized.left);
    ShowWindow(window, SW_RESTORE);
    EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
    EXPECT_EQ(form.BoundsRect(), (TRect { 50, 60, 360, 280 }));
    EXPECT_EQ(ClientSizeOf(window), (TSize { form.Canvas().Surface().Width(), form.Canvas().Surface().Height() }));
}

namespace {

constexpr const char* RouteProperty = "TarvexFormHostTestRoute";

struct TRoute {
    Win32::LONG_PTR Previous { 0 };
    std::vector<UINT> Seen;
};

// A hook as the screen-saver host installs one: found through a window
// property, passing every message on to the procedure it replaced.
Win32::LRESULT RouteProcedure(Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam)
{
    TWin32Api* api = TWin32Api::Delivering();
    auto* route = static_cast<TRoute*>(api->GetPropA(window, RouteProperty));
    route->Seen.push_back(message);
    return api->CallWindowProcA(reinterpret_cast<Win32::WNDPROC>(route->Previous), window, message, wParam, lParam);
}

} // namespace

TEST_F(FormHostTest, AHookPutInThroughTheFacadeSeesTheMessagesAndPassesThemOnToTheForm)
{
    TForm& form = MakeForm();
    form.SetBounds(40, 40, 300, 200);
    bool closed = false;
    form.OnClose = [&](TObject&, TCloseAction&) { closed = true; };
    form.ShowForm();
    TWin32Api& api = *TWin32Api::Delivering();
    const Win32::HWND window = form.Handle();

    TRoute route;
    route.Previous = api.GetWindowLongPtrA(window, Win32::GWL_WNDPROC);
    api.SetPropA(window, RouteProperty, &route);
    api.SetWindowLongPtrA(window, Win32::GWL_WNDPROC, reinterpret_cast<Win32::LONG_PTR>(&RouteProcedure));
    api.PostMessageA(window, WM_CLOSE, 0, 0);
    Dispatch();
    api.SetWindowLongPtrA(window, Win32::GWL_WNDPROC, route.Previous);
    api.RemovePropA(window, RouteProperty);

    EXPECT_NE(std::find(route.Seen.begin(), route.Seen.end(), UINT { WM_CLOSE }), route.Seen.end());
    EXPECT_TRUE(closed);
    EXPECT_FALSE(IsWindowVisible(WindowOf(form)));
}

// The full-screen guard tells every window it is active; the application's
// window must not take the focus from the form for that.
TEST_F(FormHostTest, TheApplicationsWindowCarriesTheTitleAndNeverTakesTheFocus)
{
    const Win32::HWND application = Host.CreateApplicationWindow("Tarvex form host test");
    const HWND found = FindWindowA(nullptr, "Tarvex form host test");
    EXPECT_EQ(reinterpret_cast<Win32::HWND>(found), application);
    Host.SetApplicationTitle(application, "Tarvex form host test, renamed");
    EXPECT_EQ(reinterpret_cast<Win32::HWND>(FindWindowA(nullptr, "Tarvex form host test, renamed")), application);
    EXPECT_EQ(Host.ApplicationTitle(), "Tarvex form host test, renamed");

    TForm& form = MakeForm();
    form.SetBounds(40, 40, 300, 200);
    form.ShowForm();
    SetForegroundWindow(WindowOf(form));
    SetFocus(WindowOf(form));
    ASSERT_EQ(GetFocus(), WindowOf(form));
    SendMessageA(found, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(WindowOf(form)));
    EXPECT_EQ(GetFocus(), WindowOf(form));

    Host.DestroyApplicationWindow(application);
    EXPECT_FALSE(IsWindow(found));
}

TEST_F(FormHostTest, AWorkersHandOffEndsAWaitWithoutALimit)
{
    TMainThreadQueue handOffs;
    Host.ServeHandOffs(handOffs);
    bool ran = false;
    TMainThreadQueue::THandOff handOff = TMainThreadQueue::THandOff::Abandoned;
    std::thread worker([&] { handOff = handOffs.RunAsMainThread(&handOffs, [&ran] { ran = true; }); });
    {
        const TWatchdog watchdog("a wait for a worker's hand-off");
        Host.WaitForEvents(handOffs, -1);
        while (handOffs.RunPending() == 0)
            Host.WaitForEvents(handOffs, -1);
    }
    worker.join();
    Dispatch();
    EXPECT_TRUE(ran);
    EXPECT_EQ(handOff, TMainThreadQueue::THandOff::Ran);
    EXPECT_FALSE(handOffs.HasPending());
}

// The hand-off's wake-up can end a wait that input ends too. The turn after
// it leaves the queue alone unless the loop last looked at it 50 ms ago or
// more; the input then runs on the next turn, whose wait must not sleep on it.
TEST_F(FormHostTest, InputThatCameWithAHandOffsWakeUpRunsOnTheNextTurn)
{
    TMainThreadQueue handOffs;
    Host.ServeHandOffs(handOffs);
    TForm& form = MakeForm();
    form.SetBounds(50, 50, 300, 200);
    std::string seen;
    form.OnKeyPress = [&seen](TObject&, char& key) { seen += key; };
    form.ShowForm();
    Dispatch();

    const TWatchdog watchdog("input that came with a hand-off's wake-up");
    // The hand-off runs before any wait, so its wake-up is still set when
    // the input arrives: the next wait ends on both at once.
    std::thread worker([&handOffs] { handOffs.RunAsMainThread(&handOffs, [] {}); });
    while (handOffs.RunPending() == 0)
        handOffs.WaitForWork(-1);
    worker.join();
    const ULONGLONG lastLook = GetTickCount64();
    Dispatch();
    PostMessageA(WindowOf(form), WM_CHAR, 'x', 0);
    Host.WaitForEvents(handOffs, -1);
    Dispatch();
    // Measured around both looks, so never shorter than what the host saw.
    if (GetTickCount64() - lastLook < 50) {
        EXPECT_EQ(seen, "") << "the wake-up's own turn ran the input";
    }
    if (seen.empty()) {
        Host.WaitForEvents(handOffs, -1);
        Dispatch();
    }
    EXPECT_EQ(seen, "x");
}

// A handler that shows a message box holds the thread in the system's own
// loop until the box closes; the frames a worker hands over meanwhile run
// there, and what they draw reaches the window.
TEST_F(FormHostTest, FramesRunWhileAMessageBoxIsUp)
{
    TMainThreadQueue handOffs;
    Host.ServeHandOffs(handOffs);
    Host.CreateApplicationWindow("Tarvex modal test");
    TForm& form = MakeForm();
    form.SetBorderStyle(TFormBorderStyle::bsNone);
    form.SetBounds(50, 50, 300, 200);
    constexpr const char* caption = "Tarvex frames under a message box";
    int frames = 0;
    int framesUnderTheBox = 0;
    bool boxUp = false;
    form.OnKeyPress = [&](TObject&, char&) {
        boxUp = true;
        framesUnderTheBox = 0;
        MessageBoxA(nullptr, "Frames go on.", caption, MB_OK);
        boxUp = false;
    };
    form.ShowForm();
    Dispatch();

    std::atomic<bool> stop { false };
    std::atomic<bool> stopped { false };
    // Each frame paints the canvas its own colour; the fifth under the box
    // closes it, and later ones until it is gone count too.
    std::thread worker([&] {
        while (!stop)
            handOffs.RunAsMainThread(&handOffs, [&] {
                ++frames;
                FillCanvas(form, TRect { 0, 0, 300, 200 }, frames % 2 == 0 ? 0x00C000 : 0x0000C0);
                if (!boxUp || ++framesUnderTheBox < 5)
                    return;
                if (const HWND box = FindWindowA(nullptr, caption))
                    PostMessageA(box, WM_COMMAND, IDOK, 0);
            });
        stopped = true;
    });
    {
        const TWatchdog watchdog("frames under a message box");
        PostMessageA(WindowOf(form), WM_CHAR, 'm', 0);
        while (framesUnderTheBox == 0 || boxUp) {
            handOffs.RunPending();
            if (!Host.DispatchEvents())
                Host.WaitForEvents(handOffs, 10);
        }
        // The last frame under the box reached the screen.
        EXPECT_EQ(ShownAt(WindowOf(form), 10, 10), frames % 2 == 0 ? RGB(0, 0xC0, 0) : RGB(0, 0, 0xC0));
        stop = true;
        while (!stopped)
            handOffs.RunPending();
    }
    worker.join();
    EXPECT_GE(framesUnderTheBox, 5);
}

} // namespace Tarvex
