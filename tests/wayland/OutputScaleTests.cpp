#include "platform/wayland/OutputScale.h"

#include <gtest/gtest.h>

namespace Tarvex {
namespace {

TEST(WaylandOutputScale, TakesTheWholeScaleOrTheModeOverTheLogicalSize)
{
    struct TCase {
        const char* What;
        TWaylandOutputScale Output;
        bool Fractional;
        int Scale;
    };
    const TCase cases[] = {
        { "whole scale", { { 960, 540 }, { 1920, 1080 }, false, 2 }, false, 240 },
        // A compositor without fractional scaling rounds 1.5 up, and says so.
        { "1.5 said as 2", { { 1280, 720 }, { 1920, 1080 }, false, 2 }, false, 240 },
        { "1.5", { { 1280, 720 }, { 1920, 1080 }, false, 2 }, true, 180 },
        { "1.25 of an odd mode", { { 1093, 614 }, { 1366, 768 }, false, 2 }, true, 150 },
        { "turned a quarter", { { 720, 1280 }, { 1920, 1080 }, true, 2 }, true, 180 },
        { "no logical size yet", { {}, { 1920, 1080 }, false, 2 }, true, 240 },
        { "a scale of 0 said", { { 1920, 1080 }, { 1920, 1080 }, false, 0 }, false, 120 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(OutputScale(c.Output, c.Fractional), c.Scale);
    }
}

// One picture for the layout, at the densest output's scale.
TEST(WaylandOutputScale, ThePictureTakesTheLargestScale)
{
    const TWaylandOutputScale one { { 1920, 1080 }, { 1920, 1080 }, false, 1 };
    const TWaylandOutputScale half { { 1280, 720 }, { 1920, 1080 }, false, 2 };
    EXPECT_EQ(PictureScale({}, true), 120);
    EXPECT_EQ(PictureScale({ one }, true), 120);
    EXPECT_EQ(PictureScale({ one, half }, true), 180);
    EXPECT_EQ(PictureScale({ half, one }, false), 240);
}

// 24-unit cells come out 48 px at 2 and 36 at 1.5 through the density.
TEST(WaylandOutputScale, TheDensityIs96TimesTheScale)
{
    const std::pair<int, int> cases[] = { { 120, 96 }, { 150, 120 }, { 180, 144 }, { 240, 192 }, { 130, 104 } };
    for (const auto& [scale, density] : cases)
        EXPECT_EQ(PixelsPerInchAt(scale), density) << scale;
}

TEST(WaylandOutputScale, OutputsSideBySideStaySideBySideWhenScaled)
{
    const TRect left { -1366, 0, 0, 768 };
    const TRect right { 0, 0, 1367, 769 };
    for (const int scale : { 150, 180, 240 }) {
        SCOPED_TRACE(scale);
        const TRect a = ScaleRect(left, scale);
        const TRect b = ScaleRect(right, scale);
        EXPECT_EQ(a.Right, b.Left);
    }
    // Halves away from zero, on either side of it.
    EXPECT_EQ(ScaleRect(right, 180), (TRect { 0, 0, 2051, 1154 }));
    EXPECT_EQ(ScaleRect(TRect { -1367, -1, 0, 0 }, 180), (TRect { -2051, -2, 0, 0 }));
    EXPECT_EQ(ScaleSize(TSize { 1280, 1024 }, 240), (TSize { 2560, 2048 }));
}

TEST(WaylandOutputScale, TheLayoutIsTheRectangleRoundEveryOutput)
{
    EXPECT_EQ(LayoutBounds({}), (TRect { 0, 0, 1, 1 }));
    EXPECT_EQ(LayoutBounds({ TRect {} }), (TRect { 0, 0, 1, 1 }));
    EXPECT_EQ(LayoutBounds({ { 0, 0, 1920, 1080 }, { 1920, 0, 3200, 1024 } }), (TRect { 0, 0, 3200, 1080 }));
    // One disabled (no size) leaves the rest; one left of the first
    // reaches below zero.
    EXPECT_EQ(LayoutBounds({ { 0, 0, 1920, 1080 }, {}, { -800, 200, 0, 800 } }), (TRect { -800, 0, 1920, 1080 }));
}

} // namespace
} // namespace Tarvex
