// Full screen over a desktop of several monitors: the form covers the whole
// desktop, origin included, with one rain grid over all of it, and follows
// the desktop when monitors come, go or change size while the saver runs.

#include "AppTestSupport.h"

#include <chrono>
#include <memory>
#include <optional>

namespace Tarvex::Testing {
namespace {

// Whether anything but black lies in the canvas's columns [left, right).
bool RainBetween(TForm& form, int left, int right)
{
    const TSurface& surface = form.Canvas().Surface();
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = left; x < right && x < surface.Width(); ++x)
            if ((surface.Row(y)[x] & 0xFFFFFF) != 0)
                return true;
    return false;
}

// Waits for rain in the canvas's columns [left, right); after 5 s without
// it the test fails and goes on.
TStep UntilRainBetween(int left, int right)
{
    auto since = std::make_shared<std::optional<std::chrono::steady_clock::time_point>>();
    return [left, right, since](TApplication& application) {
        const auto now = std::chrono::steady_clock::now();
        if (!*since)
            *since = now;
        if (RainBetween(MainForm(application), left, right))
            return true;
        if (now - **since < std::chrono::seconds(5))
            return false;
        ADD_FAILURE() << "no rain between x = " << left << " and " << right;
        return true;
    };
}

class DesktopTest : public ProgramFixture { };

// A monitor of 320x400 left of the primary one and 100 pixels higher: the
// desktop starts at (-320, -100).
constexpr TRect TwoMonitors { -320, -100, ScreenWidth, ScreenHeight };

TEST_F(DesktopTest, FullScreenCoversEveryMonitorWithOneGrid)
{
    Platform.HeadlessScreen().SetBounds(TwoMonitors);
    TRect bounds;
    int canvasWidth = 0;
    int canvasHeight = 0;
    RunProgram({ "/s" },
        { UntilRaining(), Do([&](TApplication& application) {
             TForm& form = MainForm(application);
             bounds = form.BoundsRect();
             canvasWidth = form.Canvas().Surface().Width();
             canvasHeight = form.Canvas().Surface().Height();
         }),
            // Rain on the left monitor and at the right end of the primary.
            UntilRainBetween(0, 320), UntilRainBetween(ScreenWidth, TwoMonitors.Width()),
            Do([&](TApplication& application) { Windows().KeyDown(MainForm(application), 27); }) });
    EXPECT_EQ(bounds, TwoMonitors);
    EXPECT_EQ(canvasWidth, TwoMonitors.Width());
    EXPECT_EQ(canvasHeight, TwoMonitors.Height());
}

// A monitor added left of the primary one, then taken away again: each time
// the form covers the new desktop and the rain falls over all of it.
TEST_F(DesktopTest, FullScreenFollowsTheDesktopWhenMonitorsComeAndGo)
{
    constexpr TRect one { 0, 0, ScreenWidth, ScreenHeight };
    constexpr TRect added { -ScreenWidth, 0, ScreenWidth, ScreenHeight };
    std::vector<TRect> seen;
    const auto record = [&](TApplication& application) { seen.push_back(MainForm(application).BoundsRect()); };
    const auto change = [&](const TRect& desktop) {
        return Do([&, desktop](TApplication&) {
            Platform.HeadlessScreen().SetBounds(desktop);
            Windows().DisplayChange();
        });
    };
    RunProgram({ "/s" },
        { UntilRaining(), Do(record), change(added), Turns(2), Do(record),
            // The new monitor's far end rains (the old grid's last column
            // reaches a little past the old width).
            UntilRainBetween(2 * ScreenWidth - 160, 2 * ScreenWidth), change(one), Turns(2), Do(record),
            UntilRainBetween(0, ScreenWidth),
            Do([&](TApplication& application) { Windows().KeyDown(MainForm(application), 27); }) });
    ASSERT_EQ(seen.size(), 3u) << "steps done: " << StepsDone;
    EXPECT_EQ(seen[0], one);
    EXPECT_EQ(seen[1], added);
    EXPECT_EQ(seen[2], one);
}

// The configuration dialog is no full-screen form: a change of monitors
// leaves it where it is.
TEST_F(DesktopTest, TheDialogStaysWhereItIsWhenTheDesktopChanges)
{
    TRect before;
    TRect after;
    RunProgram({ "/c" },
        { Turns(3), Do([&](TApplication& application) { before = MainForm(application).BoundsRect(); }),
            Do([&](TApplication&) {
                Platform.HeadlessScreen().SetBounds(TwoMonitors);
                Windows().DisplayChange();
            }),
            Turns(2), Do([&](TApplication& application) { after = MainForm(application).BoundsRect(); }),
            Do([&](TApplication& application) { Windows().KeyDown(MainForm(application), 27); }) });
    EXPECT_EQ(after, before);
}

} // namespace
} // namespace Tarvex::Testing
