#include "HostRig.h"

#include <gtest/gtest.h>

namespace Tarvex::Testing {
namespace {

void UsePanel2(THostForm& form)
{
    form.Saver->SetConfigurationBoxStyle(cbsPanel);
    form.Saver->SetConfigurationBoxPanel(form.Panel2);
}

TEST(ConfigBox, PanelStyleTurnsTheFormIntoACentredDialogAroundThePanel)
{
    THostRig rig({ .Arguments = {}, .SetUp = [](THostForm& form) {
                      UsePanel2(form);
                      form.SetWindowState(TWindowState::wsMaximized);
                  } });
    const THostForm& form = *rig.Form;
    // Every other panel the form owns is hidden, nested ones included.
    EXPECT_FALSE(form.Panel1->Visible());
    EXPECT_FALSE(form.Panel3->Visible());
    EXPECT_TRUE(form.Panel2->Visible());
    EXPECT_EQ(form.Panel2->BoundsRect(), (TRect { 0, 0, 390, 337 }));
    EXPECT_EQ(form.Controls(form.ControlCount() - 1), form.Panel2);
    EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
    EXPECT_EQ(form.BorderStyle(), TFormBorderStyle::bsDialog);
    EXPECT_EQ(form.ClientWidth(), 390);
    EXPECT_EQ(form.ClientHeight(), 337);
    EXPECT_EQ(form.Position(), TPosition::poScreenCenter);
    EXPECT_TRUE(rig.Platform.HeadlessDialogs().Shown().empty());
    EXPECT_FALSE(rig.Application.Terminated());
    // Not started by the display settings: their dialog is not touched.
    EXPECT_TRUE(rig.Calls({ "EnableWindow(", "SetForegroundWindow(" }).empty());
}

TEST(ConfigBox, PanelStyleFromTheDisplaySettingsDisablesTheirDialogForTheWholeRun)
{
    THostRig rig({ .Arguments = { "/c:1234" }, .SetUp = UsePanel2 });
    const std::string dialog = HexHandle(rig.DisplayProperties);
    EXPECT_EQ(rig.Calls({ "EnableWindow(", "SetForegroundWindow(" }),
        (std::vector<std::string> { "EnableWindow(" + dialog + ", 0)", "SetForegroundWindow(" + dialog + ")" }));
    EXPECT_FALSE(rig.WindowOf(rig.DisplayProperties).Enabled());
    rig.FreeSaver();
    EXPECT_TRUE(rig.WindowOf(rig.DisplayProperties).Enabled());
}

TEST(ConfigBox, MessageStyleShowsTheMessageOffScreenAndEnds)
{
    bool dialogEnabledDuringBox = true;
    int formLeftDuringBox = 0;
    THostRig rig({ .Arguments = { "/c" }, .SetUp = [&](THostForm& form) {
                      form.Saver->SetConfigurationBoxMessage("Nothing to set here.");
                      form.SetWindowState(TWindowState::wsMaximized);
                      auto& platform = dynamic_cast<THeadlessPlatform&>(form.Application()->Platform());
                      platform.HeadlessDialogs().SetWhileShown([&](const THeadlessDialog&) {
                          const Win32::HWND dialog = platform.Windows().FindWindowA(nullptr, "Display Properties");
                          dialogEnabledDuringBox = platform.Windows().Window(dialog)->Enabled();
                          formLeftDuringBox = form.Left();
                      });
                  } });
    EXPECT_EQ(rig.Platform.HeadlessDialogs().Shown(),
        (std::vector<THeadlessDialog> { { THeadlessDialog::TKind::Information, "Nothing to set here." } }));
    EXPECT_FALSE(dialogEnabledDuringBox);
    EXPECT_EQ(rig.Form->WindowState(), TWindowState::wsNormal);
    EXPECT_EQ(formLeftDuringBox, -466 - 100);
    // Given back, and brought to the front, before the program ends.
    EXPECT_TRUE(rig.WindowOf(rig.DisplayProperties).Enabled());
    EXPECT_EQ(rig.Windows.Foreground(), rig.DisplayProperties);
    EXPECT_TRUE(rig.Application.Terminated());
}

TEST(ConfigBox, MessageStyleWithoutTheDisplaySettingsLeavesTheirDialogAlone)
{
    THostRig rig({ .Arguments = { "/x" } });
    EXPECT_EQ(rig.Platform.HeadlessDialogs().Shown().size(), 1u);
    EXPECT_TRUE(rig.Calls({ "EnableWindow(", "SetForegroundWindow(" }).empty());
    EXPECT_TRUE(rig.Application.Terminated());
}

TEST(ConfigBox, WithConfigurationBoxOffTheFormStaysAsMade)
{
    for (const THostForm::TSetUp& style : { THostForm::TSetUp {}, THostForm::TSetUp { UsePanel2 } }) {
        THostRig rig({ .Arguments = { "/c" }, .SetUp = [&](THostForm& form) {
                          if (style)
                              style(form);
                          form.Saver->SetConfigurationBox(false);
                      } });
        EXPECT_TRUE(rig.Platform.HeadlessDialogs().Shown().empty());
        EXPECT_TRUE(rig.Form->Panel1->Visible());
        EXPECT_EQ(rig.Form->BorderStyle(), TFormBorderStyle::bsSizeable);
        EXPECT_EQ(rig.Form->Left(), 305);
        EXPECT_TRUE(rig.Calls({ "EnableWindow(" }).empty());
        EXPECT_FALSE(rig.Application.Terminated());
    }
}

} // namespace
} // namespace Tarvex::Testing
