#include "platform/wayland/SurfaceRole.h"

#include <gtest/gtest.h>

namespace Tarvex {
namespace {

// A compositor may leave either dimension to the client (0): that one is
// the output's, the other stays the compositor's.
TEST(WaylandSurfaceRole, ConfiguredSizeTakesTheOutputsWhereTheCompositorLeftItOpen)
{
    struct TCase {
        std::uint32_t Width;
        std::uint32_t Height;
        TSize Want;
    };
    const TSize output { 1280, 1024 };
    const TCase cases[] = {
        { 0, 0, { 1280, 1024 } },
        { 1920, 1080, { 1920, 1080 } },
        { 800, 0, { 800, 1024 } },
        { 0, 600, { 1280, 600 } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        EXPECT_EQ(ConfiguredSize(c.Width, c.Height, output), c.Want);
    }
}

} // namespace
} // namespace Tarvex
