#include "HostRig.h"

#include <gtest/gtest.h>

namespace Tarvex::Testing {
namespace {

using TStrings = std::vector<std::string>;

// Each mode's events in order, with the termination request placed by
// the "+T" marks, and whether the application is asked to end at all.
TEST(Dispatch, EachModeFiresItsEventsInItsOrder)
{
    const auto usePanel = [](THostForm& form) {
        form.Saver->SetConfigurationBoxStyle(cbsPanel);
        form.Saver->SetConfigurationBoxPanel(form.Panel2);
    };
    const struct {
        const char* Path;
        std::vector<std::string> Arguments;
        THostForm::TSetUp SetUp;
        TStrings Events;
        bool Terminated;
    } cases[] = {
        { "preview, PreviewWindow False", { "/p", "1" }, [](THostForm& form) { form.Saver->SetPreviewWindow(false); },
            { "BeforePreview", "Preview" }, false },
        { "preview, valid preview window", { "/p", "@preview" }, {}, { "BeforePreview", "Preview" }, false },
        { "preview, no preview window", { "/p" }, {}, { "BeforePreview", "Preview", "Preview+T" }, true },
        { "full screen", { "/s" }, {}, { "BeforeMainSaver", "MainSaver" }, false },
        { "configuration, ConfigurationBox False", { "/c" },
            [](THostForm& form) { form.Saver->SetConfigurationBox(false); }, { "BeforeConfigBox", "ConfigBox" },
            false },
        { "configuration, panel", { "/c" }, usePanel, { "BeforeConfigBox", "ConfigBox" }, false },
        { "configuration, message box", { "/c" }, {}, { "BeforeConfigBox", "ConfigBox", "ConfigBox+T" }, true },
        { "configuration, no argument", {}, {}, { "BeforeConfigBox", "ConfigBox", "ConfigBox+T" }, true },
        { "configuration, another letter", { "/x" }, usePanel, { "BeforeConfigBox", "ConfigBox" }, false },
        { "password change", { "/a" }, {}, { "BeforePasswordSet", "PasswordSet" }, true },
        { "password change, PasswordSetting False", { "/a" },
            [](THostForm& form) { form.Saver->SetPasswordSetting(false); }, { "BeforePasswordSet", "PasswordSet" },
            false },
    };
    for (const auto& c : cases) {
        THostRig rig({ .Arguments = c.Arguments, .SetUp = c.SetUp });
        EXPECT_EQ(rig.Events, c.Events) << c.Path;
        EXPECT_EQ(rig.Application.Terminated(), c.Terminated) << c.Path;
    }
}

TEST(Dispatch, NothingRunsWhenAutoEnableIsOffOrTheComponentIsBeingDesigned)
{
    const THostForm::TSetUp setUps[] = {
        [](THostForm& form) { form.Saver->SetAutoEnable(false); },
        [](THostForm& form) { form.Saver->SetDesigning(true); },
    };
    for (const auto& setUp : setUps) {
        THostRig rig({ .Arguments = { "/s" }, .SetUp = setUp });
        EXPECT_TRUE(rig.Events.empty());
        EXPECT_FALSE(rig.Windows.ScreenSaverRunning());
        EXPECT_EQ(rig.Windows.CursorCount(), 0);
    }
}

TEST(Loaded, KeepsAndHidesOnlyAPanelOfItsOwnForm)
{
    THostRig other({ .Arguments = {}, .SetUp = [](THostForm& form) { form.Saver->SetAutoEnable(false); } });
    TPanel* foreign = other.Form->Panel2;
    const struct {
        const char* Path;
        std::function<TPanel*(THostForm&)> Panel;
        bool AutoPanelHide;
        bool Kept;
        bool VisibleAfter;
    } cases[] = {
        { "own panel", [](THostForm& form) { return form.Panel2; }, true, true, false },
        { "own panel, AutoPanelHide False", [](THostForm& form) { return form.Panel2; }, false, true, true },
        { "another form's panel", [foreign](THostForm&) { return foreign; }, true, false, true },
        { "no panel", [](THostForm&) { return nullptr; }, true, false, true },
    };
    for (const auto& c : cases) {
        TPanel* chosen = nullptr;
        THostRig rig({ .Arguments = {}, .SetUp = [&](THostForm& form) {
                          chosen = c.Panel(form);
                          form.Saver->SetAutoEnable(false);
                          form.Saver->SetAutoPanelHide(c.AutoPanelHide);
                          form.Saver->SetConfigurationBoxStyle(cbsPanel);
                          form.Saver->SetConfigurationBoxPanel(chosen);
                      } });
        EXPECT_EQ(rig.Saver().ConfigurationBoxStyle(), c.Kept ? cbsPanel : cbsMessageDlg) << c.Path;
        EXPECT_EQ(rig.Saver().ConfigurationBoxPanel(), c.Kept ? chosen : nullptr) << c.Path;
        if (chosen != nullptr) {
            EXPECT_EQ(chosen->Visible(), c.VisibleAfter) << c.Path;
        }
    }
}

TEST(Loaded, ChecksThePanelEvenWhileDesigning)
{
    THostRig rig({ .Arguments = { "/c" }, .SetUp = [](THostForm& form) {
                      form.Saver->SetDesigning(true);
                      form.Saver->SetConfigurationBoxStyle(cbsPanel);
                  } });
    EXPECT_EQ(rig.Saver().ConfigurationBoxStyle(), cbsMessageDlg);
    EXPECT_TRUE(rig.Events.empty());
}

} // namespace
} // namespace Tarvex::Testing
