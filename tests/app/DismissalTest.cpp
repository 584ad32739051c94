// What dismisses the saver, and what does not: mouse travel by speed,
// Escape, the corner image, and the password check in full screen.

#include "AppTestSupport.h"

#include "platform/ui/KeyCodes.h"

namespace Tarvex::Testing {
namespace {

// A record with enough rain to see and the given speed.
TStoredRecord Lively(std::int32_t speed)
{
    TStoredRecord record;
    record.Set("Speed", speed).Set("Tracers", 4).Set("Erasers", 2).Set("Density", 4).Set("Scrolling", 4);
    return record;
}

// The screen-saver password is switched on, and the system's check
// answers as scripted.
TFakeLibrary& PasswordOn(TRecordingStore& store, THeadlessWindowSystem& windows, std::vector<Win32::BOOL> answers)
{
    store.Put("Control Panel\\Desktop", "ScreenSaveUsePassword", Dword(1));
    return windows.AddLibrary(windows.SystemDirectory() + "\\PASSWORD.CPL").ExportVerifyScreenSavePwd(answers);
}

// A point of the form outside the corner image.
constexpr int OpenX = 300;
constexpr int OpenY = 200;

class MouseTravelTest : public FormFixture { };

// No frame runs here, so the travel never decays: the counts are exact.
TEST_F(MouseTravelTest, MovesNeededToCloseFollowTheSpeedAndExactly600StaysOpen)
{
    struct TCase {
        std::int32_t Speed;
        int MovesToClose;
    };
    for (const TCase& c : { TCase { 0, 101 }, TCase { 1, 51 }, TCase { 2, 21 }, TCase { 3, 4 } }) {
        SCOPED_TRACE(testing::Message() << "speed " << c.Speed);
        Store.Clear();
        Lively(c.Speed).StoreIn(Store);
        TForm1& form = MakeForm({ "/s" });

        // Before the first show there is no engine, and moves count for nothing.
        for (int move = 0; move < 1000; ++move)
            form.InputMouseMove(0, OpenX, OpenY);
        ASSERT_FALSE(Application->Terminated());

        form.ShowForm();
        for (int move = 1; move < c.MovesToClose; ++move)
            form.InputMouseMove(0, OpenX, OpenY + move % 2);
        EXPECT_TRUE(form.Visible());
        EXPECT_FALSE(Application->Terminated());
        form.InputMouseMove(0, OpenX, OpenY);
        EXPECT_FALSE(form.Visible());
        EXPECT_TRUE(Application->Terminated());
    }
}

TEST_F(MouseTravelTest, MovementOverTheCornerImageOrThePanelDoesNotCount)
{
    Lively(3).StoreIn(Store);
    TForm1& form = MakeForm({ "/s" });
    form.ShowForm();
    for (int move = 0; move < 50; ++move)
        form.InputMouseMove(0, 10, 10);
    EXPECT_FALSE(Application->Terminated());

    TForm1& dialog = MakeForm({ "/c" });
    dialog.ShowForm();
    for (int move = 0; move < 50; ++move)
        dialog.InputMouseMove(0, 100, 100);
    EXPECT_FALSE(Application->Terminated());
}

// A refused close leaves the travel as it was, so the next move asks again.
TEST_F(MouseTravelTest, ARefusedCloseKeepsTheTravelAndTheNextMoveAsksAgain)
{
    Lively(3).StoreIn(Store);
    TFakeLibrary& passwords = PasswordOn(Store, Windows(), { 0, 0 });
    TForm1& form = MakeForm({ "/s" });
    form.ShowForm();
    for (int move = 0; move < 4; ++move)
        form.InputMouseMove(0, OpenX, OpenY);
    EXPECT_EQ(passwords.VerifyCalls().size(), 1u);
    EXPECT_TRUE(form.Visible());
    form.InputMouseMove(0, OpenX, OpenY);
    EXPECT_EQ(passwords.VerifyCalls().size(), 2u);
    EXPECT_TRUE(form.Visible());
}

struct TInputRow {
    const char* Name;
    std::function<void(THeadlessWindowSystem&, TForm&)> Give;
    bool Closes;
};

const TInputRow InputRows[] {
    { "Escape", [](THeadlessWindowSystem& w, TForm& f) { w.KeyDown(f, vkEscape); }, true },
    { "another key",
        [](THeadlessWindowSystem& w, TForm& f) {
            w.KeyDown(f, 'A');
            w.KeyPress(f, 'a');
        },
        false },
    { "Enter",
        [](THeadlessWindowSystem& w, TForm& f) {
            w.KeyDown(f, 13);
            w.KeyPress(f, '\r');
        },
        false },
    { "press on the corner", [](THeadlessWindowSystem& w, TForm& f) { w.MouseDown(f, TMouseButton::mbRight, 5, 5); },
        true },
    { "release on the corner", [](THeadlessWindowSystem& w, TForm& f) { w.MouseUp(f, TMouseButton::mbLeft, 29, 29); },
        true },
    { "click elsewhere",
        [](THeadlessWindowSystem& w, TForm& f) {
            w.MouseDown(f, TMouseButton::mbLeft, OpenX, OpenY);
            w.MouseUp(f, TMouseButton::mbLeft, OpenX, OpenY);
        },
        false },
    { "a nudge",
        [](THeadlessWindowSystem& w, TForm& f) {
            w.MouseMove(f, OpenX, OpenY);
            w.MouseMove(f, OpenX + 1, OpenY);
        },
        false },
};

class FullScreenInputTest : public ProgramFixture, public ::testing::WithParamInterface<TInputRow> { };

TEST_P(FullScreenInputTest, OnlyEscapeTheCornerAndRealTravelEndTheSaver)
{
    const TInputRow& row = GetParam();
    RunProgram({ "/s" },
        {
            UntilRaining(),
            Do([&](TApplication& application) { row.Give(Windows(), MainForm(application)); }),
            UntilMoreDraws(Random, 200),
            Do([&](TApplication& application) {
                EXPECT_TRUE(MainForm(application).Visible());
                Windows().KeyDown(MainForm(application), vkEscape);
            }),
        });
    EXPECT_EQ(StepsDone, row.Closes ? 2u : 4u);
    EXPECT_EQ(Windows().CursorCount(), 1);
    EXPECT_FALSE(Windows().ScreenSaverRunning());
}

INSTANTIATE_TEST_SUITE_P(Inputs, FullScreenInputTest, ::testing::ValuesIn(InputRows), [](const auto& info) {
    std::string name = info.param.Name;
    std::erase_if(name, [](char c) { return c == ' '; });
    return name;
});

TEST_F(ProgramFixture, FastMouseTravelEndsTheSaver)
{
    Lively(3).StoreIn(Store);
    RunProgram({ "/s" },
        {
            UntilRaining(),
            Do([&](TApplication& application) {
                for (int move = 0; move < 4; ++move)
                    Windows().MouseMove(MainForm(application), OpenX + move, OpenY);
            }),
        });
    EXPECT_EQ(StepsDone, 2u);
    EXPECT_FALSE(Windows().ScreenSaverRunning());
}

// A wrong password keeps the saver running with the cursor hidden; the
// right one ends it.
TEST_F(ProgramFixture, TheSaverClosesOnlyOnceThePasswordIsAccepted)
{
    TFakeLibrary& passwords = PasswordOn(Store, Windows(), { 0, 1 });
    Win32::HWND saverWindow = 0;
    RunProgram({ "/s" },
        {
            UntilRaining(),
            Do([&](TApplication& application) {
                saverWindow = Windows().FormWindow(MainForm(application));
                Windows().KeyDown(MainForm(application), vkEscape);
            }),
            Turns(2),
            Do([&](TApplication& application) {
                EXPECT_EQ(passwords.VerifyCalls().size(), 1u);
                EXPECT_TRUE(MainForm(application).Visible());
                EXPECT_EQ(Windows().CursorCount(), -1);
                EXPECT_TRUE(Windows().ScreenSaverRunning());
            }),
            UntilMoreDraws(Random, 200),
            Do([&](TApplication& application) { Windows().KeyDown(MainForm(application), vkEscape); }),
        });
    EXPECT_EQ(StepsDone, 6u);
    EXPECT_EQ(passwords.VerifyCalls(), (std::vector<Win32::HWND> { saverWindow, saverWindow }));
    EXPECT_FALSE(passwords.Loaded());
    EXPECT_EQ(Windows().CursorCount(), 1);
    EXPECT_FALSE(Windows().ScreenSaverRunning());
}

} // namespace
} // namespace Tarvex::Testing
