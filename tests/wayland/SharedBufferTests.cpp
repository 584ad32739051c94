#include "platform/wayland/Display.h"
#include "platform/wayland/SharedBuffer.h"
#include "support/SurfaceMix.h"
#include "wayland/TestCompositor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

namespace Tarvex {
namespace {

// After every step of the mix, a buffer brought up to date shows its part
// of the picture, turned columns read through, with the unused byte set and
// black where the buffer reaches past the picture.
TEST(WaylandSharedBuffer, ShowsItsPartOfThePictureAfterEveryStep)
{
    Testing::TTestCompositor compositor;
    TWaylandDisplay display;
    for (const bool turned : { false, true }) {
        SCOPED_TRACE(turned ? "turned columns" : "straight columns");
        TSurface surface = Testing::Patterned(96, 60);
        const TSurface other = Testing::Patterned(96, 60);
        TSurface out(96, 60);
        surface.TurnColumns(turned);
        // From (16, 6) of the picture on: the last 20 columns and 6 rows of
        // the buffer lie beyond it.
        const TPoint origin { 16, 6 };
        TWaylandSharedBuffer buffer(display.Shm(), 100, 60);
        std::mt19937 random(7);
        for (int step = 0; step < 200; ++step) {
            Testing::SurfaceMixStep(surface, other, out, 6, random);
            buffer.Stale(TRect { 0, 0, 100, 60 });
            buffer.Refresh(surface, origin);
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 100; ++x) {
                    const bool inside = x + origin.X < 96 && y + origin.Y < 60;
                    const std::uint32_t expected =
                        0xff000000u | (inside ? surface.Pixel(x + origin.X, y + origin.Y) : 0u);
                    ASSERT_EQ(buffer.Pixels()[y * 100 + x], expected) << "step " << step << " at " << x << "," << y;
                }
        }
    }
}

// Several stale areas of their own rows at once, apart from one another (as
// scrolled columns are), across the blocks a refresh takes and past the
// picture's edges: each comes up to date, and what lies between them is
// left as it was.
TEST(WaylandSharedBuffer, RefreshesEachStaleAreaAndNothingBetweenThem)
{
    Testing::TTestCompositor compositor;
    TWaylandDisplay display;
    for (const bool turned : { false, true }) {
        SCOPED_TRACE(turned ? "turned columns" : "straight columns");
        TSurface surface = Testing::Patterned(96, 80);
        const TSurface other = Testing::Patterned(96, 80);
        TSurface out(96, 80);
        surface.TurnColumns(turned);
        const TPoint origin { 16, 6 };
        TWaylandSharedBuffer buffer(display.Shm(), 100, 80);
        buffer.Refresh(surface, origin);
        std::vector<std::uint32_t> before(buffer.Pixels(), buffer.Pixels() + 100 * 80);
        std::mt19937 random(11);
        for (int step = 0; step < 6; ++step)
            Testing::SurfaceMixStep(surface, other, out, 6, random);
        // Bands of eight columns apart, each of other rows: the last one
        // past the picture's right edge, the second past its bottom.
        const TRect stale[] = { TRect { 0, 3, 8, 40 }, TRect { 16, 30, 24, 80 }, TRect { 40, 0, 48, 79 },
            TRect { 88, 10, 100, 70 } };
        for (const TRect& area : stale)
            buffer.Stale(area);
        buffer.Refresh(surface, origin);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x) {
                const bool refreshed = std::any_of(std::begin(stale), std::end(stale), [&](const TRect& area) {
                    return x >= area.Left && x < area.Right && y >= area.Top && y < area.Bottom;
                });
                const bool inside = x + origin.X < 96 && y + origin.Y < 80;
                const std::uint32_t now = 0xff000000u | (inside ? surface.Pixel(x + origin.X, y + origin.Y) : 0u);
                const bool between = (x >= 8 && x < 16) || (x >= 24 && x < 40) || (x >= 48 && x < 88);
                if (refreshed) {
                    ASSERT_EQ(buffer.Pixels()[y * 100 + x], now) << "at " << x << "," << y;
                } else if (between) {
                    ASSERT_EQ(buffer.Pixels()[y * 100 + x], before[y * 100 + x]) << "at " << x << "," << y;
                }
            }
    }
}

} // namespace
} // namespace Tarvex
