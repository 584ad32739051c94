/*
 * Checks what a program started for configuration does with its form and with the settings window
 * that started it. The rig's constructor runs the whole start-up: it calls SetUp on the form, and
 * by the time it returns the panel has become a dialog, or the message box has been shown and the
 * program ended. The tests then read the state left behind and the recorded window calls. With a
 * panel the settings window stays disabled until the saver is freed; with a message only while the
 * box is up.
 */
#include "HostRig.h"

#include <gtest/gtest.h>

namespace Tarvex::Testing {
namespace {

// Passed as SetUp, or called from one, so the style and its panel are in place before the rig's
// start-up reads them. Both are needed: the style says that a panel is used, the other property
// which one.
void UsePanel2(THostForm& form)
{
    form.Saver->SetConfigurationBoxStyle(cbsPanel);
    form.Saver->SetConfigurationBoxPanel(form.Panel2);
}

TEST(ConfigBox, PanelStyleTurnsTheFormIntoACentredDialogAroundThePanel)
{
    // No argument at all also leads to configuration. The form starts maximized so that the return
    // to wsNormal below shows a real change.
    THostRig rig({ .Arguments = {}, .SetUp = [](THostForm& form) {
                      UsePanel2(form);
                      form.SetWindowState(TWindowState::wsMaximized);
                  } });
    const THostForm& form = *rig.Form;
    // Every other panel the form owns is hidden, nested ones included.
    EXPECT_FALSE(form.Panel1->Visible());
    EXPECT_FALSE(form.Panel3->Visible());
    EXPECT_TRUE(form.Panel2->Visible());
    // The panel moves to the client origin and keeps its size, and the client area takes that same
    // 390 by 337, so the panel fills the dialog exactly.
    EXPECT_EQ(form.Panel2->BoundsRect(), (TRect { 0, 0, 390, 337 }));
    // The last control in the list is the topmost one, so no sibling can cover the panel.
    EXPECT_EQ(form.Controls(form.ControlCount() - 1), form.Panel2);
    EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
    EXPECT_EQ(form.BorderStyle(), TFormBorderStyle::bsDialog);
    EXPECT_EQ(form.ClientWidth(), 390);
    EXPECT_EQ(form.ClientHeight(), 337);
    EXPECT_EQ(form.Position(), TPosition::poScreenCenter);
    // The panel style replaces the message box and, unlike it, leaves the program running for the
    // user to work in the form.
    EXPECT_TRUE(rig.Platform.HeadlessDialogs().Shown().empty());
    EXPECT_FALSE(rig.Application.Terminated());
    // Not started by the display settings: their dialog is not touched.
    EXPECT_TRUE(rig.Calls({ "EnableWindow(", "SetForegroundWindow(" }).empty());
}

TEST(ConfigBox, PanelStyleFromTheDisplaySettingsDisablesTheirDialogForTheWholeRun)
{
    THostRig rig({ .Arguments = { "/c:1234" }, .SetUp = UsePanel2 });
    const std::string dialog = HexHandle(rig.DisplayProperties);
    // The order matters as well as the calls: the dialog is disabled first, then brought to the
    // front, once each.
    EXPECT_EQ(rig.Calls({ "EnableWindow(", "SetForegroundWindow(" }),
        (std::vector<std::string> { "EnableWindow(" + dialog + ", 0)", "SetForegroundWindow(" + dialog + ")" }));
    EXPECT_FALSE(rig.WindowOf(rig.DisplayProperties).Enabled());
    // Freeing the saver is what enables the dialog again. Without that step the user would be left
    // with a settings window that takes no input.
    rig.FreeSaver();
    EXPECT_TRUE(rig.WindowOf(rig.DisplayProperties).Enabled());
}

// Which window a /c configuration takes for the settings window: the
// top-level owner of the window its switch names, else the one found by
// the caption "Display Properties".
TEST(ConfigBox, PanelStyleDisablesAndIsOwnedByTheSettingsWindowTheSwitchNames)
{
    // Says which of the two candidate windows a case should take: the one reached from the handle
    // in the switch, or the one found by its caption.
    enum class TTaken { Named, ByCaption };
    const struct {
        const char* Name;
        std::vector<std::string> Arguments;
        TTaken Taken;
    } cases[] = {
        { "a child of it after the colon", { "/c:@settings-child" }, TTaken::Named },
        { "a child of it as the next argument", { "/c", "@settings-child" }, TTaken::Named },
        { "the window itself", { "/c:@settings" }, TTaken::Named },
        { "a child of a page it owns", { "/c:@page-child" }, TTaken::Named },
        { "no handle", { "/c" }, TTaken::ByCaption },
        { "a window that is gone", { "/c:@gone" }, TTaken::ByCaption },
        { "a number that is no window", { "/c:1234" }, TTaken::ByCaption },
        { "no number", { "/c:12ab" }, TTaken::ByCaption },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The stand-ins are there in every case, so that the caption's
        // cases show that they are left alone.
        THostRig rig({ .Arguments = c.Arguments, .SetUp = UsePanel2, .SettingsWindows = true });
        const bool named = c.Taken == TTaken::Named;
        // Exactly one of the two windows is taken in each case, and the other serves as the
        // control that must stay untouched.
        const Win32::HWND taken = named ? rig.Settings : rig.DisplayProperties;
        const Win32::HWND other = named ? rig.DisplayProperties : rig.Settings;

        EXPECT_FALSE(rig.WindowOf(taken).Enabled());
        EXPECT_EQ(rig.Windows.Foreground(), taken);
        // The comma after the handle ends the number, so a longer handle that starts with the same
        // digits is not mistaken for this one.
        EXPECT_TRUE(rig.Calls({ "EnableWindow(" + HexHandle(other) + "," }).empty());
        // The form's window may be made only when it is first shown.
        const Win32::HWND dialog = rig.Form->Handle();
        // Only a window named by the switch becomes the owner of the form's window. One found by
        // caption is disabled too, but the form then stays owned by the application's window.
        EXPECT_EQ(rig.WindowOf(dialog).Owner, named ? rig.Settings : rig.AppWindow());

        // The user works in the dialog until it goes.
        rig.Windows.SetForegroundWindow(dialog);
        rig.FreeSaver();
        EXPECT_TRUE(rig.WindowOf(taken).Enabled());
        if (named) {
            EXPECT_EQ(rig.Windows.Foreground(), rig.Settings);
        }
        EXPECT_TRUE(rig.WindowOf(other).Enabled());
    }
}

TEST(ConfigBox, MessageStyleGivesTheNamedSettingsWindowBackInFront)
{
    // Starts as true, so the test also fails if the box is never shown and the hook never runs.
    bool enabledDuringBox = true;
    // The box comes up while the rig is still being constructed, so the hook cannot use the rig
    // and reaches the platform through the form instead.
    THostRig rig({ .Arguments = { "/c:@settings-child" }, .SetUp = [&](THostForm& form) {
                      auto& platform = dynamic_cast<THeadlessPlatform&>(form.Application()->Platform());
                      platform.HeadlessDialogs().SetWhileShown([&](const THeadlessDialog&) {
                          const Win32::HWND settings = platform.Windows().FindWindowA(nullptr, "Screen Saver Settings");
                          enabledDuringBox = platform.Windows().Window(settings)->Enabled();
                      });
                  } });
    // By now the box has closed. The flag holds the state during it, and the checks below hold the
    // state after it.
    ASSERT_EQ(rig.Platform.HeadlessDialogs().Shown().size(), 1u);
    EXPECT_FALSE(enabledDuringBox);
    EXPECT_TRUE(rig.WindowOf(rig.Settings).Enabled());
    EXPECT_EQ(rig.Windows.Foreground(), rig.Settings);
    EXPECT_TRUE(rig.Calls({ "EnableWindow(" + HexHandle(rig.DisplayProperties) + "," }).empty());
    EXPECT_TRUE(rig.Application.Terminated());
}

TEST(ConfigBox, MessageStyleShowsTheMessageOffScreenAndEnds)
{
    bool dialogEnabledDuringBox = true;
    // Filled in by the hook, because the position that matters is the one the form has while the
    // box is up.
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
    // That is -566, so a form up to 566 pixels wide lies wholly to the left of the screen's origin
    // and only the box is seen.
    EXPECT_EQ(formLeftDuringBox, -466 - 100);
    // Given back, and brought to the front, before the program ends.
    EXPECT_TRUE(rig.WindowOf(rig.DisplayProperties).Enabled());
    EXPECT_EQ(rig.Windows.Foreground(), rig.DisplayProperties);
    EXPECT_TRUE(rig.Application.Terminated());
}

TEST(ConfigBox, MessageStyleWithoutTheDisplaySettingsLeavesTheirDialogAlone)
{
    // A letter that stands for no known mode still leads to configuration, so the box is shown and
    // the program ends, but no settings window is looked for.
    THostRig rig({ .Arguments = { "/x" } });
    EXPECT_EQ(rig.Platform.HeadlessDialogs().Shown().size(), 1u);
    EXPECT_TRUE(rig.Calls({ "EnableWindow(", "SetForegroundWindow(" }).empty());
    EXPECT_TRUE(rig.Application.Terminated());
}

TEST(ConfigBox, WithConfigurationBoxOffTheFormStaysAsMade)
{
    // The first entry is an empty function, which leaves the style at the form's own setting,
    // hence the test before the call. Switching the box off has to win over both styles.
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
        // With no box to show, the program is not ended either: the form simply runs as an
        // ordinary window.
        EXPECT_FALSE(rig.Application.Terminated());
    }
}

} // namespace
} // namespace Tarvex::Testing
