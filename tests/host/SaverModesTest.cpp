#include "HostRig.h"

#include <gtest/gtest.h>

namespace Tarvex::Testing {
namespace {

using TStrings = std::vector<std::string>;

TEST(Preview, MakesTheFormA152By112DisabledChildOfThePreviewWindow)
{
    int widthAtAfterEvent = 0;
    THostRig rig({ .Arguments = { "/p", "@preview" }, .SetUp = [&](THostForm& form) {
                      form.Saver->OnPreviewActive = [&](TObject&) { widthAtAfterEvent = form.Width(); };
                  } });
    const THeadlessWindow window = rig.WindowOf(rig.FormWindow());
    EXPECT_EQ(window.Parent, rig.Preview);
    EXPECT_EQ(window.Style, THostRig::PreviewStyle | Win32::WS_CHILD | Win32::WS_DISABLED);
    EXPECT_EQ(window.ExStyle, THostRig::PreviewExStyle);
    EXPECT_EQ(rig.Form->BoundsRect(), (TRect { 0, 0, 152, 112 }));
    EXPECT_EQ(rig.Form->Position(), TPosition::poDesigned);
    EXPECT_EQ(widthAtAfterEvent, 152);
    // The application window loses its taskbar button: hidden, and a
    // topmost tool window, its old extended style replaced.
    EXPECT_FALSE(rig.WindowOf(rig.AppWindow()).Visible());
    EXPECT_EQ(rig.WindowOf(rig.AppWindow()).ExStyle, 0x88);
    EXPECT_FALSE(rig.Application.Terminated());
    // No guard, no cursor, no flag in this mode.
    EXPECT_TRUE(rig.Calls({ "SetWindowLongPtrA(" + HexHandle(rig.FormWindow()) + ", GWL_WNDPROC" }).empty());
    EXPECT_EQ(rig.Windows.CursorCount(), 0);
    EXPECT_FALSE(rig.Windows.ScreenSaverRunning());
}

// The contents shrink by 152 / the form's width: the screen's width with
// AutoMaximize (1024 here), else the width the form was made with (466).
TEST(Preview, ScalesTheContentsByThePreviewWidthOverTheFormWidth)
{
    const struct {
        bool AutoMaximize;
        int PanelWidth;
    } cases[] = { { true, 58 }, { false, 127 } }; // 390 * 152 / 1024 and 390 * 152 / 466, rounded
    for (const auto& c : cases) {
        THostRig rig({ .Arguments = { "/p", "@preview" },
            .SetUp = [&](THostForm& form) { form.Saver->SetAutoMaximize(c.AutoMaximize); } });
        EXPECT_EQ(rig.Form->Panel2->Width(), c.PanelWidth) << "AutoMaximize " << c.AutoMaximize;
        EXPECT_EQ(rig.Form->BoundsRect(), (TRect { 0, 0, 152, 112 }));
    }
}

TEST(Preview, WithoutAUsableWindowAsksTheApplicationToEnd)
{
    const struct {
        std::vector<std::string> Arguments;
        TStrings WindowChecks;
    } cases[] = {
        { { "/p" }, {} },
        { { "/p", "abc" }, {} },
        { { "/p", "-1" }, {} },
        { { "/p", "0" }, { "IsWindow(0x0)" } },
        { { "/p", "12345" }, { "IsWindow(0x3039)" } },
        { { "/p", "-5" }, { "IsWindow(0xFFFFFFFFFFFFFFFB)" } },
    };
    for (const auto& c : cases) {
        THostRig rig({ .Arguments = c.Arguments });
        const std::string path = c.Arguments.size() > 1 ? c.Arguments[1] : "(none)";
        EXPECT_EQ(rig.Calls({ "IsWindow(" }), c.WindowChecks) << path;
        EXPECT_TRUE(rig.Application.Terminated()) << path;
        EXPECT_EQ(rig.WindowOf(rig.FormWindow()).Parent, 0u) << path;
        EXPECT_TRUE(rig.Calls({ "SetParent(" }).empty()) << path;
        EXPECT_EQ(rig.Form->Width(), 466) << path;
        EXPECT_FALSE(rig.WindowOf(rig.AppWindow()).Visible()) << path;
        EXPECT_EQ(rig.WindowOf(rig.AppWindow()).ExStyle, 0x88) << path;
    }
}

// As when the window goes between the host's check and the move into it:
// a form left on its own, unseen, would run until killed.
TEST(Preview, AWindowThatWillNotTakeTheFormAsksTheApplicationToEnd)
{
    // The preview window put inside the form: the form cannot go into it.
    THostRig rig({ .Arguments = { "/p", "@preview" }, .SetUp = [&rig](THostForm& form) {
                      form.Saver->OnBeforePreviewActive = [&rig, &form](TObject&) {
                          rig.Windows.SetParent(rig.Preview, form.Handle());
                      };
                  } });
    ASSERT_EQ(rig.WindowOf(rig.Preview).Parent, rig.FormWindow());
    EXPECT_EQ(rig.Calls({ "SetParent(" + HexHandle(rig.FormWindow()) }).size(), 1u);
    EXPECT_EQ(rig.WindowOf(rig.FormWindow()).Parent, 0u);
    EXPECT_TRUE(rig.Application.Terminated());
}

TEST(FullScreen, SetsUpTheWindowAndTheSystemThenHooksTheWindow)
{
    THostRig rig({ .Arguments = { "/s" } });
    const std::string form = HexHandle(rig.FormWindow());
    const TStrings calls = rig.Calls(
        { "ShowWindow(", "SystemParametersInfoA(", "ShowCursor(", "GetWindowLongPtrA(", "SetWindowLongPtrA(" });
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0], "ShowWindow(" + HexHandle(rig.AppWindow()) + ", 0)");
    EXPECT_EQ(calls[1], "SystemParametersInfoA(97, 1, 0)");
    EXPECT_EQ(calls[2], "ShowCursor(0)");
    EXPECT_EQ(calls[3], "GetWindowLongPtrA(" + form + ", GWL_WNDPROC)");
    EXPECT_TRUE(calls[4].starts_with("SetWindowLongPtrA(" + form + ", GWL_WNDPROC, ")) << calls[4];

    EXPECT_TRUE(rig.Windows.ScreenSaverRunning());
    EXPECT_EQ(rig.Windows.CursorCount(), -1);
    EXPECT_EQ(rig.Form->WindowState(), TWindowState::wsMaximized);
    EXPECT_EQ(rig.Form->BorderStyle(), TFormBorderStyle::bsNone);
    EXPECT_EQ(rig.Form->FormStyle(), TFormStyle::fsStayOnTop);
    EXPECT_FALSE(rig.WindowOf(rig.AppWindow()).Visible());
    // Full screen leaves the application window's extended style alone.
    EXPECT_TRUE(rig.Calls({ "SetWindowLongPtrA(" + HexHandle(rig.AppWindow()) }).empty());
}

TEST(FullScreen, EachSwitchTurnsOffItsOwnStepOnly)
{
    struct TOutcome {
        bool Running { true };
        int Cursor { -1 };
        TWindowState State { TWindowState::wsMaximized };
        TFormBorderStyle Border { TFormBorderStyle::bsNone };
        TFormStyle Style { TFormStyle::fsStayOnTop };
        bool AppVisible { false };
    };
    const struct {
        const char* Switch;
        void (TScreenSaver::*Set)(bool);
        TOutcome Outcome;
    } cases[] = {
        { "SystemKeysDisabled", &TScreenSaver::SetSystemKeysDisabled, { .Running = false } },
        { "AutoMouseHide", &TScreenSaver::SetAutoMouseHide, { .Cursor = 0 } },
        { "AutoMaximize", &TScreenSaver::SetAutoMaximize, { .State = TWindowState::wsNormal } },
        { "AutoBorderLess", &TScreenSaver::SetAutoBorderLess, { .Border = TFormBorderStyle::bsSizeable } },
        { "AutoOnTop", &TScreenSaver::SetAutoOnTop, { .Style = TFormStyle::fsNormal } },
        { "MainScreenSaver", &TScreenSaver::SetMainScreenSaver,
            { false, 0, TWindowState::wsNormal, TFormBorderStyle::bsSizeable, TFormStyle::fsNormal, true } },
    };
    for (const auto& c : cases) {
        THostRig rig({ .Arguments = { "/s" }, .SetUp = [&](THostForm& form) { (form.Saver->*c.Set)(false); } });
        EXPECT_EQ(rig.Windows.ScreenSaverRunning(), c.Outcome.Running) << c.Switch;
        EXPECT_EQ(rig.Windows.CursorCount(), c.Outcome.Cursor) << c.Switch;
        EXPECT_EQ(rig.Form->WindowState(), c.Outcome.State) << c.Switch;
        EXPECT_EQ(rig.Form->BorderStyle(), c.Outcome.Border) << c.Switch;
        EXPECT_EQ(rig.Form->FormStyle(), c.Outcome.Style) << c.Switch;
        EXPECT_EQ(rig.WindowOf(rig.AppWindow()).Visible(), c.Outcome.AppVisible) << c.Switch;
        // The guard and the close-query stand-in come whatever the switches say.
        EXPECT_EQ(rig.Calls({ "SetWindowLongPtrA(" + HexHandle(rig.FormWindow()) + ", GWL_WNDPROC" }).size(), 1u)
            << c.Switch;
        EXPECT_TRUE(static_cast<bool>(rig.Form->OnCloseQuery)) << c.Switch;
    }
}

TEST(FullScreen, WithoutPasswordCheckingTheFormKeepsItsCloseQueryHandler)
{
    THostRig rig({ .Arguments = { "/s" }, .SetUp = [](THostForm& form) { form.Saver->SetPasswordChecking(false); } });
    EXPECT_FALSE(static_cast<bool>(rig.Form->OnCloseQuery));
}

} // namespace
} // namespace Tarvex::Testing
