#include "platform/wayland/Display.h"
#include "platform/wayland/SharedBuffer.h"
#include "support/SurfaceMix.h"
#include "wayland/TestCompositor.h"

#include <gtest/gtest.h>

#include <random>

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

} // namespace
} // namespace Tarvex
