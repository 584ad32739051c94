/*
 * Checks TSurface pixel by pixel: access outside the bounds, filling, copying, scaling and the
 * count of pixels written. Patterned gives each pixel a colour made from its own coordinates, so a
 * wrong pixel in a result tells where it was taken from. Copies and stretches within one surface
 * are compared with the same operation read from a separate surface of equal content, where no
 * overlap can occur.
 */
#include "platform/gfx/Surface.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarvex {
namespace {

// A pixel value that tells where it came from.
TColor Tag(int x, int y) { return MakeColor(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0x5A); }

// Colours are distinct only while width and height stay within 256, because Tag keeps the low 8
// bits of each coordinate. Its constant third component keeps even the pixel at (0, 0) apart from
// the black of a new surface.
TSurface Patterned(int width, int height)
{
    TSurface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.SetPixel(x, y, Tag(x, y));
    return s;
}

// Copies through a separate surface: the meaning of an overlap-safe copy.
TSurface ReferenceCopy(const TSurface& surface, const TRect& srcArea, TPoint destOrigin)
{
    TSurface snapshot(surface.Width(), surface.Height());
    snapshot.Copy(surface, surface.Bounds(), TPoint { 0, 0 });
    // The result starts as a full copy of the surface, so the pixels outside the destination hold
    // their old values, just as a copy in place leaves them.
    TSurface result(surface.Width(), surface.Height());
    result.Copy(surface, surface.Bounds(), TPoint { 0, 0 });
    result.Copy(snapshot, srcArea, destOrigin);
    return result;
}

// The sizes are compared first, so that the loop over a's pixels covers exactly those of b. The
// first differing pixel ends the comparison, which keeps one shifted row from filling the log.
void ExpectSame(const TSurface& a, const TSurface& b)
{
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << "at " << x << "," << y;
}

} // namespace

TEST(SurfaceTest, NewSurfaceIsBlackAndSized)
{
    TSurface s(5, 3);
    EXPECT_EQ(s.Width(), 5);
    EXPECT_EQ(s.Height(), 3);
    EXPECT_EQ(s.Stride(), 5);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(s.Pixel(x, y), clBlack);
    // The pixel (1, 1) exists in both the 5 x 3 and the 4 x 4 surface, so finding it black
    // afterwards shows that a change of size drops the old picture.
    s.SetPixel(1, 1, clWhite);
    s.SetSize(4, 4);
    EXPECT_EQ(s.Pixel(1, 1), clBlack);
}

TEST(SurfaceTest, PixelAccessOutsideIsIgnored)
{
    TSurface s(2, 2);
    s.SetPixel(-1, 0, clWhite);
    s.SetPixel(2, 0, clWhite);
    s.SetPixel(0, 2, clWhite);
    EXPECT_EQ(s.Pixel(-1, 0), clBlack);
    EXPECT_EQ(s.Pixel(5, 5), clBlack);
    // The valid pixels are checked too, because a write that is not clipped would land inside the
    // picture: with rows of 2 pixels, (2, 0) is the place of (0, 1).
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(s.Pixel(x, y), clBlack);
}

TEST(SurfaceTest, FillIsClippedAndExclusive)
{
    TSurface s(6, 6);
    // Clipping turns columns -3 to 2 into 0 to 2, and rows 2 to 99 into 2 to 5. The right edge is
    // exclusive, so column 3 stays black.
    s.Fill(Rect(-3, 2, 3, 100), 0x123456);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(s.Pixel(x, y), (x < 3 && y >= 2) ? 0x123456u : clBlack) << x << "," << y;
}

TEST(SurfaceTest, CopyBetweenSurfaces)
{
    TSurface src = Patterned(8, 8);
    TSurface dst(8, 8);
    dst.Copy(src, Rect(2, 3, 5, 5), TPoint { 4, 1 });
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The 3 x 2 area moves from (2, 3) to (4, 1), two to the right and two up. A pixel
            // found at (x, y) therefore comes from (x - 2, y + 2).
            const bool inside = x >= 4 && x < 7 && y >= 1 && y < 3;
            EXPECT_EQ(dst.Pixel(x, y), inside ? Tag(x - 2, y + 2) : clBlack) << x << "," << y;
        }
}

TEST(SurfaceTest, CopyStripDownWithinColumnIsOverlapSafe)
{
    TSurface s = Patterned(10, 30);
    // A column strip moved down by 3 pixels: source and destination overlap.
    const TSurface expected = ReferenceCopy(s, Rect(2, 4, 5, 20), TPoint { 2, 7 });
    // Row 7 receives row 4 but is also the source of row 10. A loop from the top down would
    // overwrite it before reading it.
    s.Copy(s, Rect(2, 4, 5, 20), TPoint { 2, 7 });
    ExpectSame(s, expected);
    // These checks do not lean on ReferenceCopy, which uses Copy itself. They take the first row
    // moved, the last one (19 + 3 = 22) and the row just above the destination, which must keep
    // its own pixels.
    EXPECT_EQ(s.Pixel(2, 7), Tag(2, 4));
    EXPECT_EQ(s.Pixel(4, 22), Tag(4, 19));
    EXPECT_EQ(s.Pixel(2, 6), Tag(2, 6));
}

TEST(SurfaceTest, CopyStripUpWithinColumnIsOverlapSafe)
{
    TSurface s = Patterned(10, 30);
    const TSurface expected = ReferenceCopy(s, Rect(2, 7, 5, 25), TPoint { 2, 3 });
    // Moving up by 4 is the opposite case: row 7 receives row 11 and is the source of row 3, so
    // here a loop from the bottom up would do the damage.
    s.Copy(s, Rect(2, 7, 5, 25), TPoint { 2, 3 });
    ExpectSame(s, expected);
    EXPECT_EQ(s.Pixel(3, 3), Tag(3, 7));
    EXPECT_EQ(s.Pixel(3, 20), Tag(3, 24));
}

TEST(SurfaceTest, CopySidewaysAndDiagonallyIsOverlapSafe)
{
    // The source is 7 x 7 at (2, 2). The targets move it along each axis and diagonally both ways,
    // { 2, 2 } copies it onto itself, and { 6, 3 } also loses one column at the right edge, as 6 +
    // 7 is 13 on a surface 12 wide.
    const TPoint moves[] = { { 3, 2 }, { 1, 4 }, { 5, 5 }, { 6, 3 }, { 2, 2 }, { 1, 1 }, { 4, 0 }, { 0, 4 } };
    for (const TPoint to : moves) {
        TSurface s = Patterned(12, 12);
        const TSurface expected = ReferenceCopy(s, Rect(2, 2, 9, 9), to);
        s.Copy(s, Rect(2, 2, 9, 9), to);
        ExpectSame(s, expected);
    }
}

TEST(SurfaceTest, CopyClipsSourceAndDestination)
{
    const TSurface src = Patterned(6, 6);
    TSurface dst(6, 6);
    // The source area sticks out left and top of the source: only its
    // inside part is copied, to where it would have gone.
    dst.Copy(src, Rect(-2, -1, 3, 2), TPoint { 1, 1 });
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // Two columns and one row of the source are cut off, so the copy starts at (1 + 2, 1 +
            // 1) = (3, 2) instead of (1, 1), and 3 x 2 pixels remain.
            const bool inside = x >= 3 && x < 6 && y >= 2 && y < 4;
            EXPECT_EQ(dst.Pixel(x, y), inside ? Tag(x - 3, y - 2) : clBlack) << x << "," << y;
        }

    // The destination sticks out on every side.
    TSurface big(4, 4);
    // The 6 x 6 source covers columns and rows -1 to 4 of a surface that has 0 to 3, so its pixel
    // (1, 1) lands on (0, 0).
    big.Copy(src, src.Bounds(), TPoint { -1, -1 });
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(big.Pixel(x, y), Tag(x + 1, y + 1));

    // Four copies of which nothing remains: one starts just past the right edge, one ends just
    // above the top (-6 + 6 = 0), one reads wholly right of the source, and one has an area of no
    // width.
    TSurface untouched(4, 4);
    untouched.Copy(src, src.Bounds(), TPoint { 4, 0 });
    untouched.Copy(src, src.Bounds(), TPoint { 0, -6 });
    untouched.Copy(src, Rect(6, 0, 9, 3), TPoint { 0, 0 });
    untouched.Copy(src, Rect(3, 3, 3, 5), TPoint { 0, 0 });
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(untouched.Pixel(x, y), clBlack);
}

TEST(SurfaceTest, StretchCopyScalesByNearestPixel)
{
    TSurface src = Patterned(4, 4);
    TSurface dst(8, 8);
    // At double size each source pixel becomes a 2 x 2 block.
    dst.StretchCopy(src, Rect(0, 0, 4, 4), Rect(0, 0, 8, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(dst.Pixel(x, y), Tag(x / 2, y / 2));

    TSurface small(2, 2);
    // At half size the upper left pixel of each 2 x 2 block is taken and nothing is averaged: (1,
    // 1) comes from (2, 2).
    small.StretchCopy(src, Rect(0, 0, 4, 4), Rect(0, 0, 2, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(small.Pixel(x, y), Tag(x * 2, y * 2));
}

TEST(SurfaceTest, StretchCopyLeavesPixelsOfMissingSourceUnchanged)
{
    TSurface src = Patterned(4, 4);
    TSurface dst(8, 8);
    // A colour other than black tells pixels left alone from pixels written as black.
    dst.Fill(dst.Bounds(), 0xABCDEF);
    // Twice the size of a source area whose right half lies outside.
    dst.StretchCopy(src, Rect(2, 0, 6, 4), Rect(0, 0, 8, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(dst.Pixel(x, y), x < 4 ? Tag(2 + x / 2, y / 2) : 0xABCDEFu) << x << "," << y;
}

TEST(SurfaceTest, StretchCopyWithinOneSurfaceIsOverlapSafe)
{
    const TRect cases[][2] = {
        { Rect(2, 2, 8, 8), Rect(1, 1, 13, 13) }, // grow around
        { Rect(0, 0, 12, 12), Rect(3, 3, 9, 9) }, // shrink inside
        { Rect(4, 1, 10, 7), Rect(0, 3, 15, 15) }, // grow, moved
        { Rect(5, 5, 15, 10), Rect(2, 6, 7, 16) }, // squeeze one way, stretch the other
        { Rect(1, 2, 6, 14), Rect(3, 0, 14, 5) },
    };
    for (const auto& [from, to] : cases) {
        TSurface s = Patterned(16, 16);
        // The expected picture is scaled from this second surface, so its source stays whole
        // however the two rectangles overlap.
        TSurface snapshot = Patterned(16, 16);
        TSurface expected = Patterned(16, 16);
        expected.StretchCopy(snapshot, from, to);
        s.StretchCopy(s, from, to);
        ExpectSame(s, expected);
    }
}

TEST(SurfaceTest, StretchCopyWithinOneSurfaceIsOverlapSafeForManyShapes)
{
    // A linear congruential generator with a fixed start, whose unsigned arithmetic wraps by
    // definition. The low 8 bits are dropped because they repeat after few steps in such a
    // generator.
    std::uint32_t state = 12345;
    auto next = [&](int limit) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(limit));
    };
    for (int i = 0; i < 400; ++i) {
        const int l1 = next(14), t1 = next(14), l2 = next(14), t2 = next(14);
        // Sources start at 0 to 13 and are 1 to 12 long, so they may run past the right and bottom
        // edges. Destinations start at -2 to 11 and are 3 to 16 long, so they may stick out on any
        // side. Neither is ever empty.
        const TRect from = Rect(l1, t1, l1 + 1 + next(12), t1 + 1 + next(12));
        const TRect to = Rect(l2 - 2, t2 - 2, l2 + 1 + next(14), t2 + 1 + next(14));
        TSurface s = Patterned(16, 16);
        const TSurface snapshot = Patterned(16, 16);
        TSurface expected = Patterned(16, 16);
        expected.StretchCopy(snapshot, from, to);
        s.StretchCopy(s, from, to);
        ExpectSame(s, expected);
        // A failed ASSERT in ExpectSame returns only from that helper, so the loop has to ask for
        // it to stop at the first bad case and name it.
        if (HasFatalFailure())
            FAIL() << "case " << i;
    }
}

TEST(SurfaceTest, StretchCopyMirrorsReversedRectangles)
{
    const TSurface src = Patterned(4, 3);
    TSurface dst(4, 3);
    // The destination's left is greater than its right, which reverses the columns: column 0 shows
    // source column 3. The rows keep their order.
    dst.StretchCopy(src, Rect(0, 0, 4, 3), Rect(4, 0, 0, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst.Pixel(x, y), Tag(3 - x, y));
}

TEST(SurfaceTest, CountsThePixelsItsOperationsWrite)
{
    TSurface s(20, 10);
    const std::uint64_t start = s.PixelsWritten();
    s.Fill(Rect(-5, 0, 3, 2), clWhite); // 3 x 2 once clipped
    s.SetPixel(9, 9, clWhite);
    s.Copy(s, Rect(0, 0, 4, 4), TPoint { 18, 8 }); // 2 x 2 land
    TSurface other(4, 4);
    // Writes are counted, not changes: columns 3 to 7 are black before and after, and still count.
    s.StretchCopy(other, Rect(0, 0, 4, 4), Rect(0, 0, 8, 2)); // 8 x 2
    EXPECT_EQ(s.PixelsWritten() - start, 6u + 1u + 4u + 16u);
}

} // namespace Tarvex
