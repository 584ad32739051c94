// The configuration dialog in the running program: what OK stores, that
// Cancel and Escape store nothing, what a failing store shows, the link.

#include "AppTestSupport.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/TrackBar.h"

namespace Tarvex::Testing {
namespace {

// Client points inside the dialog, which is Panel2 at the window's
// top-left corner.
constexpr TPoint OkButton { 212 + 30, 289 + 12 };
constexpr TPoint CancelButton { 300 + 30, 289 + 12 };
constexpr TPoint DownloadLink { 12 + 40, 317 + 6 };

TStep Click(THeadlessWindowSystem& windows, TPoint point)
{
    return Do([&windows, point](TApplication& application) {
        windows.MouseDown(MainForm(application), TMouseButton::mbLeft, point.X, point.Y);
        windows.MouseUp(MainForm(application), TMouseButton::mbLeft, point.X, point.Y);
    });
}

class PanelStoreTest : public ProgramFixture {
protected:
    // Runs the configuration dialog until the rain falls behind it, then
    // does what the test asks.
    void RunDialog(std::vector<TStep> then)
    {
        std::vector<TStep> steps { UntilRaining() };
        for (TStep& step : then)
            steps.push_back(std::move(step));
        const std::size_t count = steps.size();
        RunProgram({ "/c" }, std::move(steps));
        EXPECT_EQ(StepsDone, count) << "the program ended before its driver was done";
    }

    std::vector<std::string> WrittenNames() const
    {
        std::vector<std::string> names;
        for (const auto& write : Store.Writes)
            names.push_back(write.Name);
        return names;
    }

    std::optional<TRegValue> Stored(std::string_view name) const { return Store.Get(Settings::KeyPath, name); }
};

std::vector<std::string> RecordNames(std::size_t count = Settings::Values.size())
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i)
        names.emplace_back(Settings::Values[i].Name);
    return names;
}

TEST_F(PanelStoreTest, OkWritesAllTwentyThreeValuesInTheRecordsOrderWithTheirKinds)
{
    RunDialog({ Click(Windows(), OkButton) });

    ASSERT_EQ(WrittenNames(), RecordNames());
    const std::vector<TRegValue> expected {
        Dword(0), // FirstUse: a saved record is never a first use
        Dword(2),
        Dword(2),
        Dword(2),
        Dword(4),
        Dword(2),
        Dword(2),
        Dword(9),
        Dword(3),
        Dword(3), // CellSize: the index of 24 pixels, not the size
        Sz("TARVEX"),
        Sz("Courier New"),
        Dword(1),
        Dword(1),
        Dword(1),
        Dword(1),
        Dword(1),
        Dword(0),
        Dword(0),
        Dword(0),
        Dword(0),
        Dword(0),
        Dword(1),
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Store.Writes[i].Value, expected[i]) << Store.Writes[i].Name;
        EXPECT_TRUE(Store.Writes[i].Stored);
    }
    EXPECT_TRUE(Platform.HeadlessDialogs().Shown().empty());
}

TEST_F(PanelStoreTest, OkStoresWhatThePanelShowsNotWhatTheRecordHeld)
{
    TStoredRecord().Set("Scrolling", 8).Set("FontName", "Comic Sans MS").Set("CustomText", "old").StoreIn(Store);
    RunDialog({
        Do([](TApplication& application) {
            Part<TTrackBar>(application, "TrackBarDensity").SetPosition(7);
            Part<TEdit>(application, "TextCustom").SetText("");
        }),
        Click(Windows(), OkButton),
    });
    EXPECT_EQ(Stored("Scrolling"), Dword(5)) << "the clamped position";
    EXPECT_EQ(Stored("Density"), Dword(7));
    EXPECT_EQ(Stored("FontName"), Sz("")) << "no font was selected";
    EXPECT_EQ(Stored("CustomText"), Sz("")) << "an empty text is stored empty";

    // The next run shows the stand-ins for the two empty texts.
    std::string shownText;
    std::string shownFont;
    RunDialog({ Do([&](TApplication& application) {
        shownText = Part<TEdit>(application, "TextCustom").Text();
        shownFont = Part<TComboBox>(application, "ComboBoxFonts").Text();
        MainForm(application).Close();
    }) });
    EXPECT_EQ(shownText, "TARVEX");
    EXPECT_EQ(shownFont, "Courier New");
}

// What OK stores back is the record the panel loaded, value for value. The
// numbers differ from one another and each check box carries a pattern of
// its own over the rounds, so a control bound to another's value fails.
TEST_F(PanelStoreTest, OkStoresBackTheRecordItLoadedValueForValue)
{
    const std::vector<const char*> flags { "FontBold", "FontMirror", "FontFlash", "TextA1", "TextA2", "TextA3",
        "TextA4", "TextA5", "TextA6", "TextA7", "Idle" };
    const std::vector<const char*> fonts { "Arial", "Lucida Console", "Tahoma", "Arial" };
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        Store.Clear();
        TStoredRecord record;
        record.Set("Speed", 1)
            .Set("Tracers", 5)
            .Set("Erasers", 0)
            .Set("Density", 7)
            .Set("Scrolling", 3)
            .Set("Shocks", 4)
            .Set("CustomSubtle", 6)
            .Set("CustomOften", 8)
            .Set("CellSize", 2)
            .Set("CustomText", ("drizzle " + std::to_string(round)).c_str())
            .Set("FontName", fonts[static_cast<std::size_t>(round)]);
        // Codes 1 to 11, one bit a round: no two boxes alike, none fixed.
        for (std::size_t i = 0; i < flags.size(); ++i)
            record.Set(flags[i], static_cast<std::int32_t>(((i + 1) >> round) & 1));
        record.StoreIn(Store);
        std::vector<std::optional<TRegValue>> loaded;
        for (const auto& value : Settings::Values)
            loaded.push_back(Stored(value.Name));
        Store.Writes.clear();

        RunDialog({ Click(Windows(), OkButton) });
        ASSERT_EQ(WrittenNames(), RecordNames());
        for (std::size_t i = 0; i < Settings::Values.size(); ++i)
            EXPECT_EQ(Stored(Settings::Values[i].Name), loaded[i]) << Settings::Values[i].Name;
    }
}

TEST_F(PanelStoreTest, CancelAndEscapeCloseTheDialogAndStoreNothing)
{
    for (const bool escape : { false, true }) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        Store.Writes.clear();
        RunDialog({ escape ? Do([&](TApplication& app) { Windows().KeyDown(MainForm(app), 27); })
                           : Click(Windows(), CancelButton) });
        EXPECT_TRUE(Store.Writes.empty());
        EXPECT_FALSE(Store.KeyExists(Settings::KeyPath));
    }
}

// OK is no default button: Enter presses it only when it has the focus.
TEST_F(PanelStoreTest, EnterPressesOkOnlyWhenOkHasTheFocus)
{
    RunDialog({
        Do([&](TApplication& application) {
            MainForm(application).SetActiveControl(&Part<TWinControl>(application, "CheckBoxBold"));
            Windows().KeyDown(MainForm(application), 13);
        }),
        Turns(3),
        Do([&](TApplication& application) {
            EXPECT_TRUE(Store.Writes.empty());
            EXPECT_TRUE(MainForm(application).Visible());
            MainForm(application).SetActiveControl(&Part<TWinControl>(application, "Button1"));
            Windows().KeyDown(MainForm(application), 13);
        }),
    });
    EXPECT_EQ(WrittenNames(), RecordNames());
}

// The registry object is let go and the window closed; the error then
// reaches the application's report, and nothing after the failing value
// is written.
TEST_F(PanelStoreTest, AFailingWriteStopsTheRestClosesTheWindowAndIsReported)
{
    Store.FailWritesOf("CellSize");
    RunDialog({ Click(Windows(), OkButton) });

    const std::size_t cellSize = static_cast<std::size_t>(Settings::TSetting::CellSize);
    EXPECT_EQ(WrittenNames(), RecordNames(cellSize + 1));
    ASSERT_EQ(Store.Writes.size(), cellSize + 1);
    EXPECT_FALSE(Store.Writes.back().Stored);
    const auto& shown = Platform.HeadlessDialogs().Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (THeadlessDialog { THeadlessDialog::TKind::Error, "Failed to set data for 'CellSize'" }));
    EXPECT_FALSE(Windows().ScreenSaverRunning());
}

// The store receives the record as one change, so a file is replaced once
// and nobody ever finds a record half old, half new.
TEST_F(PanelStoreTest, OkStoresTheRecordAsOneChange)
{
    TStoredRecord().Set("Scrolling", 8).StoreIn(Store);
    const int before = Store.Commits;
    RunDialog({ Click(Windows(), OkButton) });
    EXPECT_EQ(WrittenNames(), RecordNames());
    EXPECT_EQ(Store.Commits - before, 1);
}

// The store's own reason reaches the user, and the record stays as it was:
// no value of the new one is kept.
TEST_F(PanelStoreTest, ARecordThatCannotBeMadeLastingIsReportedWithTheStoresReasonAndLeftAsItWas)
{
    TStoredRecord().Set("Scrolling", 8).Set("Density", 7).Set("CustomText", "old").StoreIn(Store);
    const auto before = Store.Keys();
    Store.Lasting = false;
    Store.Failure = "Cannot save settings file /home/u/.config/tarvex/registry.reg: No space left on device";
    RunDialog({
        Do([](TApplication& application) {
            Part<TTrackBar>(application, "TrackBarDensity").SetPosition(3);
            Part<TEdit>(application, "TextCustom").SetText("new");
        }),
        Click(Windows(), OkButton),
    });

    const auto& shown = Platform.HeadlessDialogs().Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (THeadlessDialog { THeadlessDialog::TKind::Error, Store.Failure }));
    ASSERT_EQ(Store.Writes.size(), Settings::Values.size()) << "every value was written before the record failed";
    ASSERT_EQ(Store.Keys().size(), before.size());
    for (const auto& [path, key] : before)
        EXPECT_EQ(Store.Keys().at(path).Values, key.Values) << key.Path;
    EXPECT_EQ(Stored("Density"), Dword(7));
    EXPECT_FALSE(Windows().ScreenSaverRunning());
}

// Without a record yet the key is made within the same change, so a store
// that cannot save is reported, not passed over as a key that would not
// open.
TEST_F(PanelStoreTest, AFirstRecordThatCannotBeMadeLastingIsReportedAndLeavesNoKey)
{
    Store.Lasting = false;
    Store.Failure = "Cannot save settings file /home/u/.config/tarvex/registry.reg: Read-only file system";
    RunDialog({ Click(Windows(), OkButton) });

    const auto& shown = Platform.HeadlessDialogs().Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (THeadlessDialog { THeadlessDialog::TKind::Error, Store.Failure }));
    EXPECT_TRUE(Store.Keys().empty());
}

TEST_F(PanelStoreTest, AKeyThatCannotBeMadeStoresNothingAndSaysNothing)
{
    Store.DenyOpen(Settings::KeyPath);
    RunDialog({ Click(Windows(), OkButton) });
    EXPECT_TRUE(Store.Writes.empty());
    EXPECT_TRUE(Platform.HeadlessDialogs().Shown().empty());
}

TEST_F(PanelStoreTest, TheLinkOpensTheDownloadPageAndTheDialogStays)
{
    RunDialog({
        Click(Windows(), DownloadLink),
        Turns(3),
        Do([](TApplication& application) {
            EXPECT_TRUE(MainForm(application).Visible());
            MainForm(application).Close();
        }),
    });
    EXPECT_EQ(Windows().OpenedUrls(), std::vector<std::string> { "https://tarvex.example/Downloads/" });
    EXPECT_EQ(Calls("OpenUrl(").size(), 1u);
}

} // namespace
} // namespace Tarvex::Testing
