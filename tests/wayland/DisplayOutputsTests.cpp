#include "platform/wayland/Display.h"
#include "wayland/TestCompositor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Tarvex {
namespace {

using Testing::TTestCompositor;

// Records each removal and whether the output was still there when told.
class TRemovals final : public TWaylandOutputWatcher {
public:
    explicit TRemovals(const TWaylandDisplay& display)
        : m_display(display)
    {
    }
    void OutputRemoved(std::uint32_t globalName) override
    {
        const auto& outputs = m_display.Outputs();
        Names.push_back(globalName);
        StillThere = StillThere && std::any_of(outputs.begin(), outputs.end(), [globalName](const auto& output) {
            return output->GlobalName() == globalName;
        });
    }
    std::vector<std::uint32_t> Names;
    bool StillThere { true };

private:
    const TWaylandDisplay& m_display;
};

// Outputs at start give the layout and the picture's scale; one added
// later widens the layout, one removed is told before it goes and narrows
// it again; the scale stays as chosen at start.
TEST(WaylandDisplayOutputs, TheLayoutFollowsOutputsThatComeAndGo)
{
    TTestCompositor compositor;
    compositor.AddOutput({ { 0, 0 }, { 1920, 1080 }, 1 });
    compositor.AddOutput({ { 1920, 0 }, { 2560, 2048 }, 2 });
    TWaylandDisplay display;
    TRemovals removals(display);
    display.Watch(&removals);
    EXPECT_FALSE(display.TakeOutputsChanged());
    EXPECT_EQ(display.Layout(), (TRect { 0, 0, 3200, 1080 }));
    EXPECT_EQ(display.Scale(), 240);
    EXPECT_EQ(display.DeviceLayout(), (TRect { 0, 0, 6400, 2160 }));

    wl_global* later = compositor.AddOutput({ { 3200, -200 }, { 800, 600 }, 1 });
    // The global, then what the output bound on it says (which may come
    // with the first round trip's answer or after it).
    ASSERT_GE(wl_display_roundtrip(display.Get()), 0);
    ASSERT_GE(wl_display_roundtrip(display.Get()), 0);
    EXPECT_TRUE(display.TakeOutputsChanged());
    EXPECT_FALSE(display.TakeOutputsChanged());
    EXPECT_EQ(display.Layout(), (TRect { 0, -200, 4000, 1080 }));
    EXPECT_EQ(display.Scale(), 240);
    const auto& outputs = display.Outputs();
    ASSERT_EQ(outputs.size(), 3u);
    const std::uint32_t laterName = outputs.back()->GlobalName();

    compositor.RemoveOutput(later);
    ASSERT_GE(wl_display_roundtrip(display.Get()), 0);
    EXPECT_EQ(removals.Names, std::vector<std::uint32_t> { laterName });
    EXPECT_TRUE(removals.StillThere) << "told only after the output was gone";
    EXPECT_TRUE(display.TakeOutputsChanged());
    EXPECT_EQ(display.Outputs().size(), 2u);
    EXPECT_EQ(display.Layout(), (TRect { 0, 0, 3200, 1080 }));
    display.Watch(nullptr);
}

} // namespace
} // namespace Tarvex
