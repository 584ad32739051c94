#include "tools/record/Palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Tarvex {
namespace {

TColor Blend(TColor ink, double alpha)
{
    auto scale = [&](std::uint8_t c) { return static_cast<std::uint8_t>(std::lround(c * alpha)); };
    return MakeColor(scale(RedOf(ink)), scale(GreenOf(ink)), scale(BlueOf(ink)));
}

int WorstChannelError(TColor a, TColor b)
{
    return std::max(
        { std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)), std::abs(BlueOf(a) - BlueOf(b)) });
}

TEST(RainPalette, BlackIsExact)
{
    TRainPalette palette;
    EXPECT_EQ(palette.Colors()[palette.IndexOf(clBlack)], clBlack);
}

TEST(RainPalette, EveryInkAtEveryCoverageMapsClose)
{
    TRainPalette palette;
    for (TColor ink : TRainPalette::Inks) {
        // Every coverage a glyph edge can produce, in 1/255 steps.
        for (int level = 0; level <= 255; ++level) {
            TColor pixel = Blend(ink, level / 255.0);
            TColor shown = palette.Colors()[palette.IndexOf(pixel)];
            ASSERT_LE(WorstChannelError(pixel, shown), 3)
                << std::hex << "ink " << ink << " pixel " << pixel << " shown as " << shown;
        }
        EXPECT_EQ(palette.Colors()[palette.IndexOf(ink)], ink) << std::hex << ink;
    }
}

TEST(RainPalette, AColourFarFromTheInksStillGetsItsNearestEntry)
{
    TRainPalette palette;
    // Pure white is nearest to the brightest ink at full strength.
    EXPECT_EQ(palette.Colors()[palette.IndexOf(clWhite)], 0x88FF88u);
}

TEST(RainPalette, AlwaysGivesTheNearestEntryAcrossTheColourSpace)
{
    TRainPalette palette;
    auto distance = [](TColor a, TColor b) {
        int dr = RedOf(a) - RedOf(b), dg = GreenOf(a) - GreenOf(b), db = BlueOf(a) - BlueOf(b);
        return dr * dr + dg * dg + db * db;
    };
    // Far more colours than the palette caches answers for, twice over, so
    // that remembered answers are both reused and displaced.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::uint32_t i = 0; i < 100000; ++i) {
            TColor color = (i * 0x9E3779u) & 0xFFFFFF;
            int best = distance(color, palette.Colors()[0]);
            for (TColor entry : palette.Colors())
                best = std::min(best, distance(color, entry));
            ASSERT_EQ(distance(color, palette.Colors()[palette.IndexOf(color)]), best) << std::hex << color;
        }
    }
}

} // namespace
} // namespace Tarvex
