// The whole program under each command line: what the window becomes, what
// the system is told, that the rain falls, and how the program ends.

#include "AppTestSupport.h"

#include "platform/ui/Panel.h"

#include <optional>

namespace Tarvex::Testing {
namespace {

using namespace Win32;

enum class TEnding { Escape, CloseByDriver, ByItself };

struct TModeRow {
    const char* Name;
    std::vector<std::string> Arguments; // "<preview>" stands for the preview window's handle
    TEnding Ending;
    // While the rain falls (rows that end by themselves never get there).
    int CursorWhileRunning;
    bool SaverFlagWhileRunning;
    bool DisplayPropertiesDisabled;
    bool PanelShown;
    std::function<void(TForm&, THeadlessWindowSystem&, HWND preview)> CheckShape;
    // At the end.
    int CursorAtEnd;
    bool DisplayPropertiesTouched;
};

// The program's windows that the taskbar and the task switcher show; the
// display settings' dialog, another program's window, has a button too.
std::vector<HWND> OwnButtons(TForm& form, THeadlessWindowSystem& windows)
{
    std::vector<HWND> own;
    for (const HWND window : windows.TaskbarButtons())
        if (window == form.Application()->Handle() || window == windows.FormWindow(form))
            own.push_back(window);
    return own;
}

void IsFullScreen(TForm& form, THeadlessWindowSystem& windows, HWND)
{
    EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized);
    EXPECT_EQ(form.BorderStyle(), TFormBorderStyle::bsNone);
    EXPECT_EQ(form.FormStyle(), TFormStyle::fsStayOnTop);
    EXPECT_EQ(form.BoundsRect(), Rect(0, 0, ScreenWidth, ScreenHeight));
    EXPECT_EQ(form.ClientWidth(), ScreenWidth);
    EXPECT_EQ(form.ClientHeight(), ScreenHeight);
    const auto window = windows.Window(windows.FormWindow(form));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Parent, 0u);
    EXPECT_NE(window->ExStyle & WS_EX_TOPMOST, 0);
    EXPECT_EQ(window->Owner, form.Application()->Handle());
    EXPECT_TRUE(OwnButtons(form, windows).empty());
}

void IsPreview(TForm& form, THeadlessWindowSystem& windows, HWND preview)
{
    EXPECT_EQ(form.Width(), 152);
    EXPECT_EQ(form.Height(), 112);
    EXPECT_EQ(form.Left(), 0);
    EXPECT_EQ(form.Top(), 0);
    const auto window = windows.Window(windows.FormWindow(form));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Parent, preview);
    EXPECT_EQ(window->Style & (WS_CHILD | WS_DISABLED), WS_CHILD | WS_DISABLED);
    EXPECT_EQ(window->ExStyle, windows.Window(preview)->ExStyle);
    EXPECT_TRUE(OwnButtons(form, windows).empty());
}

void IsDialog(TForm& form, THeadlessWindowSystem& windows, HWND)
{
    EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
    EXPECT_EQ(form.BorderStyle(), TFormBorderStyle::bsDialog);
    EXPECT_EQ(form.Position(), TPosition::poScreenCenter);
    EXPECT_EQ(form.ClientWidth(), 390);
    EXPECT_EQ(form.ClientHeight(), 337);
    auto& panel = FindTyped<TPanel>(form, "Panel2");
    EXPECT_EQ(panel.Left(), 0);
    EXPECT_EQ(panel.Top(), 0);
    EXPECT_EQ(OwnButtons(form, windows), std::vector<HWND> { form.Application()->Handle() });
}

void IsAsDesigned(TForm& form, THeadlessWindowSystem& windows, HWND)
{
    EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
    EXPECT_EQ(form.BorderStyle(), TFormBorderStyle::bsSizeable);
    EXPECT_EQ(form.FormStyle(), TFormStyle::fsNormal);
    EXPECT_EQ(form.BoundsRect(), Rect(305, 133, 305 + 466, 133 + 404));
    EXPECT_EQ(windows.Window(windows.FormWindow(form))->Parent, 0u);
    EXPECT_EQ(OwnButtons(form, windows), std::vector<HWND> { form.Application()->Handle() });
}

const TModeRow ModeRows[] = {
    { "full screen", { "/s" }, TEnding::Escape, -1, true, false, false, IsFullScreen, 1, false },
    { "preview", { "/p", "<preview>" }, TEnding::CloseByDriver, 0, false, false, false, IsPreview, 2, false },
    { "preview without a handle", { "/p" }, TEnding::ByItself, 0, false, false, false, nullptr, 1, false },
    { "preview with a dead handle", { "/p", "12345" }, TEnding::ByItself, 0, false, false, false, nullptr, 1, false },
    { "configuration from the display settings", { "/c" }, TEnding::Escape, 0, false, true, true, IsDialog, 2, true },
    { "configuration without a switch", {}, TEnding::Escape, 0, false, false, true, IsDialog, 2, false },
    { "password change", { "/a", "0" }, TEnding::Escape, 0, false, false, false, IsAsDesigned, 2, false },
};

class ModesTest : public ProgramFixture, public ::testing::WithParamInterface<TModeRow> { };

TEST_P(ModesTest, TheWindowBecomesWhatTheSwitchAsksAndEverythingIsGivenBack)
{
    const TModeRow& row = GetParam();
    const HWND displayProperties = Windows().AddWindow({ .Caption = "Display Properties" });
    const HWND preview = Windows().AddWindow({ .Caption = "preview monitor",
        .Style = WS_VISIBLE | WS_CHILD,
        .ExStyle = 0x200,
        .Parent = displayProperties });
    std::vector<std::string> arguments = row.Arguments;
    for (std::string& argument : arguments)
        if (argument == "<preview>")
            argument = std::to_string(preview);

    bool running = false;
    std::vector<TStep> steps {
        UntilRaining(),
        Do([&](TApplication& application) {
            running = true;
            TForm& form = MainForm(application);
            row.CheckShape(form, Windows(), preview);
            EXPECT_EQ(Windows().CursorCount(), row.CursorWhileRunning);
            EXPECT_EQ(Windows().ScreenSaverRunning(), row.SaverFlagWhileRunning);
            EXPECT_EQ(Windows().Window(displayProperties)->Enabled(), !row.DisplayPropertiesDisabled);
            EXPECT_EQ(Part<TPanel>(application, "Panel2").Visible(), row.PanelShown);
            EXPECT_TRUE(form.Visible());
        }),
        Do([&](TApplication& application) {
            if (row.Ending == TEnding::Escape)
                Windows().KeyDown(MainForm(application), 27);
            else
                MainForm(application).Close();
        }),
    };
    const long randomizesBefore = Random.Randomizes;
    RunProgram(arguments, steps);

    EXPECT_EQ(running, row.Ending != TEnding::ByItself) << "steps done: " << StepsDone;
    // Created, seeded by FormCreate, and an engine made at the first show,
    // which seeds again: in every mode, also one that ends at once.
    EXPECT_EQ(Random.Randomizes - randomizesBefore, 2);
    EXPECT_FALSE(Random.OffMainThread) << "a frame ran off the main thread";
    EXPECT_NE(FirstCall("ShowFormWindow("), -1);
    EXPECT_NE(FirstCall("DestroyFormWindow("), -1);

    EXPECT_EQ(Windows().CursorCount(), row.CursorAtEnd);
    EXPECT_FALSE(Windows().ScreenSaverRunning());
    EXPECT_TRUE(Windows().Window(displayProperties)->Enabled());
    EXPECT_EQ(!Calls("EnableWindow(").empty(), row.DisplayPropertiesTouched);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ModesTest, ::testing::ValuesIn(ModeRows), [](const auto& info) {
    std::string name = info.param.Name;
    std::erase_if(name, [](char c) { return c == ' '; });
    return name;
});

// The order that matters in full screen: the host prepares the window
// while the form is read, before FormCreate fills the panel; the engine
// starts only once the loop shows the window; and the system state is
// given back after the window has closed.
TEST_F(ProgramFixture, FullScreenSetUpComesFirstAndItsUndoingLast)
{
    // Each seeding, as the number of system calls made before it.
    std::vector<std::size_t> seededAt;
    Random.OnRandomize = [&] { seededAt.push_back(Windows().CallLog().size()); };
    RunProgram({ "/s" }, { UntilRaining(), Do([&](TApplication& app) { Windows().KeyDown(MainForm(app), 27); }) });
    ASSERT_EQ(seededAt.size(), 2u);

    const long taskbarHidden = FirstCall("ShowWindow(");
    const long flagSet = FirstCall("SystemParametersInfoA(97, 1,");
    const long cursorHidden = FirstCall("ShowCursor(0)");
    const long shown = FirstCall("ShowFormWindow(");
    const long flagCleared = FirstCall("SystemParametersInfoA(97, 0,");
    const long windowGone = FirstCall("DestroyFormWindow(");
    ASSERT_NE(taskbarHidden, -1);
    EXPECT_LT(taskbarHidden, flagSet);
    EXPECT_LT(flagSet, cursorHidden);
    EXPECT_LT(static_cast<std::size_t>(cursorHidden), seededAt[0]) << "the mode is set up before FormCreate";
    EXPECT_LE(seededAt[0], static_cast<std::size_t>(shown)) << "FormCreate runs before the window is shown";
    EXPECT_LT(static_cast<std::size_t>(shown), seededAt[1]) << "the engine is made when the window is shown";
    EXPECT_LT(windowGone, flagCleared) << "the host gives the system back after the window has gone";
    EXPECT_EQ(Calls("ShowCursor(1)").size(), 2u) << "once for the password check, once at the end";
}

// Full screen, every column slides down the whole height of the screen:
// what was drawn in a column's lower rows shows up a cell or more lower
// down, in the bottom cell row, after the next frames. Only scrolling
// and flicker draw here, and flicker never moves a glyph.
TEST_F(ProgramFixture, FullScreenColumnsScrollDownToTheBottomCellRow)
{
    TStoredRecord().Set("Scrolling", 9).Set("Density", 9).StoreIn(Store);
    constexpr int cell = 24; // CellSize 3
    constexpr int bandTop = ScreenHeight - 4 * cell;
    using TBand = std::vector<std::uint32_t>;
    const auto band = [](TApplication& application) {
        const TSurface& surface = MainForm(application).Canvas().Surface();
        TBand pixels;
        for (int y = bandTop; y < ScreenHeight; ++y)
            pixels.insert(pixels.end(), surface.Row(y), surface.Row(y) + ScreenWidth);
        return pixels;
    };
    const auto at = [](const TBand& pixels, int x, int y) {
        return pixels[(y - bandTop) * ScreenWidth + x] & 0xFFFFFF;
    };
    // The bottom cell row of column c now holds, shifted down by one to
    // three cells, what the band held before, and that is not black.
    const auto slidDown = [&](const TBand& before, const TBand& after, int c) {
        for (int shift = cell; shift <= 3 * cell; shift += cell) {
            bool same = true;
            bool inked = false;
            for (int y = ScreenHeight - cell; y < ScreenHeight && same; ++y)
                for (int x = c * cell; x < (c + 1) * cell && same; ++x) {
                    same = at(after, x, y) == at(before, x, y - shift);
                    inked = inked || at(after, x, y) != 0;
                }
            if (same && inked)
                return true;
        }
        return false;
    };

    TBand before;
    int columnsSlid = 0;
    RunProgram({ "/s" },
        { UntilMoreDraws(Random, 20000), // the columns have filled up to the bottom
            Do([&](TApplication& application) { before = band(application); }), UntilMoreDraws(Random, 1),
            Do([&](TApplication& application) {
                const TBand after = band(application);
                for (int c = 0; c < ScreenWidth / cell; ++c)
                    columnsSlid += slidDown(before, after, c) ? 1 : 0;
                Windows().KeyDown(MainForm(application), 27);
            }) });
    EXPECT_GE(columnsSlid, 3) << "columns whose bottom row took in what was above it";
}

} // namespace
} // namespace Tarvex::Testing
