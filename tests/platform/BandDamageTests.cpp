#include "platform/gfx/BandDamage.h"
#include "platform/gfx/BandRegion.h"
#include "platform/gfx/Surface.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Tarvex {
namespace {

constexpr int Band = TBandDamage::Band;

TEST(BandDamage, HoldsEachChangeInItsBandsAndJoinsBandsOfTheSameRows)
{
    constexpr int Width = 4 * Band + Band / 2;
    TSurface s(Width, 40);
    TBandDamage damage(s);
    std::vector<TRect> areas;
    damage.Take(areas);
    EXPECT_EQ(areas, std::vector<TRect> { s.Bounds() }) << "nothing shows the surface yet: all of it, in one piece";
    damage.Take(areas);
    EXPECT_TRUE(areas.empty());

    // A strip across two bands, a dot in a third band, and two changes far
    // apart in the last, partial band; a fill off the surface is none.
    s.Fill(Rect(Band - 4, 5, Band + 4, 30), clWhite);
    s.SetPixel(2 * Band + 1, 7, clWhite);
    s.SetPixel(4 * Band, 2, clWhite);
    s.Fill(Rect(4 * Band + 2, 35, Width + 20, 50), clBlack);
    s.Fill(Rect(Width, 0, Width + 9, 9), clWhite);
    damage.Take(areas);
    const std::vector<TRect> expected { Rect(Band - 4, 5, Band + 4, 30), Rect(2 * Band + 1, 7, 2 * Band + 2, 8),
        Rect(4 * Band, 2, Width, 40) };
    EXPECT_EQ(areas, expected);

    // A copy within the surface changes where it lands, and only there.
    s.Copy(s, Rect(0, 0, 10, 10), TPoint { 3 * Band - 5, 0 });
    damage.Take(areas);
    EXPECT_EQ(areas, std::vector<TRect>({ Rect(3 * Band - 5, 0, 3 * Band + 5, 10) })) << "two bands, joined";
    s.Written(Rect(-3, 38, 2, 45));
    damage.Take(areas);
    EXPECT_EQ(areas, std::vector<TRect>({ Rect(0, 38, 2, 40) })) << "pixels written into the rows, clipped";

    s.SetSize(3 * Band, 12);
    damage.Take(areas);
    EXPECT_EQ(areas, std::vector<TRect>({ s.Bounds() })) << "a resized surface goes whole, in bands of its new width";
    s.SetPixel(3 * Band - 1, 11, clWhite);
    damage.Take(areas);
    EXPECT_EQ(areas, std::vector<TRect>({ Rect(3 * Band - 1, 11, 3 * Band, 12) }));
}

// A copied surface is nobody's, and a watcher that goes leaves the one that
// came after it watching.
TEST(BandDamage, WatchesOnlyItsOwnSurfaceWhileItLives)
{
    TSurface s(2 * Band, 10);
    std::vector<TRect> areas;
    auto first = std::make_unique<TBandDamage>(s);
    TBandDamage second(s);
    first.reset();
    second.Take(areas);

    TSurface copy = s;
    copy.Fill(copy.Bounds(), clWhite);
    second.Take(areas);
    EXPECT_TRUE(areas.empty()) << "the copy's changes";
    s.SetPixel(1, 1, clWhite);
    second.Take(areas);
    EXPECT_EQ(areas, std::vector<TRect>({ Rect(1, 1, 2, 2) }));
}

// The areas of frames a buffer missed overlap (a scrolled column is as tall
// as the picture in each): gathered, they give each pixel back once, in no
// more rectangles than there are bands, and nothing outside the picture.
TEST(BandRegion, GivesOverlappingAreasBackOnceInAtMostABandEach)
{
    TBandRegion region(4 * Band);
    std::vector<TRect> areas;
    region.Add(Rect(0, 0, 2 * Band, 100));
    region.Add(Rect(0, 0, 2 * Band, 100));
    region.Add(Rect(Band, 50, 2 * Band, 150));
    region.Add(Rect(3 * Band + 2, 10, 4 * Band + 30, 20));
    region.Add(Rect(-5, 200, -1, 300));
    region.Take(areas);
    const std::vector<TRect> expected { Rect(0, 0, Band, 100), Rect(Band, 0, 2 * Band, 150),
        Rect(3 * Band + 2, 10, 4 * Band, 20) };
    EXPECT_EQ(areas, expected);
    EXPECT_TRUE(region.IsEmpty());
    region.Take(areas);
    EXPECT_TRUE(areas.empty()) << "taken is gone";

    for (int frame = 0; frame < 500; ++frame)
        region.Add(Rect(frame % (4 * Band), frame % 90, frame % (4 * Band) + 3, frame % 90 + 7));
    region.Take(areas);
    EXPECT_LE(areas.size(), 4u) << "a frame's worth of areas many times over";
}

} // namespace
} // namespace Tarvex
