#include "HostRig.h"

#include "host/WindowGuard.h"

#include <gtest/gtest.h>

namespace Tarvex::Testing {
namespace {

using TStrings = std::vector<std::string>;

// What freeing the form (and with it the component) does to the system,
// in every mode: the flag and the cursor are restored even where the
// mode never changed them; the display settings' dialog only for "C".
TEST(Destroy, RestoresTheFlagTheCursorAndTheDisplaySettingsInEveryMode)
{
    const struct {
        const char* Path;
        std::vector<std::string> Arguments;
        THostForm::TSetUp SetUp;
        bool ChangesDialog;
        TStrings Calls;
    } cases[] = {
        { "full screen", { "/s" }, {}, false, { "SystemParametersInfoA(97, 0, 0)", "ShowCursor(1)" } },
        { "preview", { "/p", "@preview" }, {}, false, { "SystemParametersInfoA(97, 0, 0)", "ShowCursor(1)" } },
        { "configuration /c", { "/c" }, {}, true, { "SystemParametersInfoA(97, 0, 0)", "ShowCursor(1)" } },
        { "no argument", {}, {}, false, { "SystemParametersInfoA(97, 0, 0)", "ShowCursor(1)" } },
        { "AutoEnable False, /c", { "/c" }, [](THostForm& form) { form.Saver->SetAutoEnable(false); }, true,
            { "SystemParametersInfoA(97, 0, 0)", "ShowCursor(1)" } },
        { "SystemKeysDisabled False", { "/s" }, [](THostForm& form) { form.Saver->SetSystemKeysDisabled(false); },
            false, { "ShowCursor(1)" } },
        { "AutoMouseHide False", { "/s" }, [](THostForm& form) { form.Saver->SetAutoMouseHide(false); }, false,
            { "SystemParametersInfoA(97, 0, 0)" } },
        { "designing", { "/c" }, [](THostForm& form) { form.Saver->SetDesigning(true); }, false, {} },
    };
    for (const auto& c : cases) {
        THostRig rig({ .Arguments = c.Arguments, .SetUp = c.SetUp });
        rig.Windows.SetScreenSaverRunning(true);
        const int cursor = rig.Windows.CursorCount();
        const std::string dialog = "EnableWindow(" + HexHandle(rig.DisplayProperties) + ", 1)";
        rig.Windows.ClearCallLog();
        delete rig.Form;
        rig.Form = nullptr;
        TStrings expected = c.Calls;
        if (c.ChangesDialog)
            expected.insert(expected.begin(), dialog);
        EXPECT_EQ(
            rig.Calls({ "EnableWindow(", "SystemParametersInfoA(", "ShowCursor(", "SetWindowLongPtrA(" }), expected)
            << c.Path;
        const bool clearsFlag = std::ranges::count(c.Calls, std::string("SystemParametersInfoA(97, 0, 0)")) == 1;
        EXPECT_EQ(rig.Windows.ScreenSaverRunning(), !clearsFlag) << c.Path;
        const bool showsCursor = std::ranges::count(c.Calls, std::string("ShowCursor(1)")) == 1;
        EXPECT_EQ(rig.Windows.CursorCount(), cursor + (showsCursor ? 1 : 0)) << c.Path;
    }
}

bool RoutedThroughTheHost(const THostRig& rig, Win32::HWND window)
{
    const THeadlessWindow record = rig.WindowOf(window);
    return record.Procedure != &AnswerFortyTwo || record.Properties.contains(TWindowProcRoute::PropertyName);
}

// Whether the component is freed on its own or with the rest of the
// form's components while the window lives on, the window gets its old
// procedure back and messages stop coming through the host.
TEST(Destroy, GivesTheWindowItsOldProcedureBack)
{
    const struct {
        const char* Path;
        void (*Free)(THostRig&);
    } cases[] = {
        { "component freed", [](THostRig& rig) { rig.FreeSaver(); } },
        { "form's components freed, owner gone",
            [](THostRig& rig) {
                rig.Form->DestroyComponents();
                rig.Form->Saver = nullptr;
            } },
    };
    for (const auto& c : cases) {
        THostRig rig({ .Arguments = { "/s" }, .SetUp = [](THostForm& form) {
                          form.Application()->Platform().Win32().SetWindowLongPtrA(
                              form.Handle(), Win32::GWL_WNDPROC, reinterpret_cast<Win32::LONG_PTR>(&AnswerFortyTwo));
                      } });
        const Win32::HWND window = rig.FormWindow();
        ASSERT_TRUE(RoutedThroughTheHost(rig, window)) << c.Path;
        ASSERT_EQ(rig.Windows.SendMessage(window, Win32::WM_SYSCOMMAND, Win32::SC_SCREENSAVE, 0), 0) << c.Path;
        c.Free(rig);
        EXPECT_FALSE(RoutedThroughTheHost(rig, window)) << c.Path;
        EXPECT_EQ(rig.Windows.SendMessage(window, Win32::WM_SYSCOMMAND, Win32::SC_SCREENSAVE, 0), 42) << c.Path;
    }
}

TEST(Destroy, AFormThatOutlivesItsComponentStillCloses)
{
    THostRig rig({ .Arguments = { "/s" } });
    ASSERT_TRUE(static_cast<bool>(rig.Form->OnCloseQuery));
    rig.FreeSaver();
    rig.Form->Close();
    EXPECT_TRUE(rig.Application.Terminated());
}

TEST(Destroy, WithoutAHookTouchesNoWindowProcedure)
{
    THostRig rig({ .Arguments = { "/c" } });
    rig.Windows.ClearCallLog();
    rig.FreeSaver();
    EXPECT_TRUE(rig.Calls({ "SetWindowLongPtrA(", "GetWindowLongPtrA(", "RemovePropA(", "IsWindow(" }).empty());
}

} // namespace
} // namespace Tarvex::Testing
