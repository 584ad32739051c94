#pragma once

#include "platform/gfx/Surface.h"

#include <gtest/gtest.h>

#include <random>

namespace Tarvex::Testing {

// Colour with black pixels among it, as in a glyph.
inline TSurface Patterned(int width, int height)
{
    TSurface surface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            surface.SetPixel(x, y, (x + y) % 3 == 0 ? clBlack : static_cast<TColor>(((x * 7 + y * 13) << 8) | 1));
    return surface;
}

inline void ExpectSamePicture(const TSurface& expected, const TSurface& actual, int round)
{
    ASSERT_EQ(expected.Width(), actual.Width());
    ASSERT_EQ(expected.Height(), actual.Height());
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            ASSERT_EQ(expected.Pixel(x, y), actual.Pixel(x, y)) << "round " << round << " at " << x << "," << y;
}

// One step of a mix of everything a surface is asked to do, in cells of
// cell pixels: mostly the rain's column scrolls and cells, then the rarer
// copies sideways, mirrored stretches, single pixels and copies out (into
// out, as large as the surface). The same random state gives the same step.
inline void SurfaceMixStep(TSurface& surface, const TSurface& other, TSurface& out, int cell, std::mt19937& random)
{
    const int width = surface.Width();
    const int height = surface.Height();
    std::uniform_int_distribution<int> column(0, width / cell - 1);
    std::uniform_int_distribution<int> row(0, height / cell - 1);
    std::uniform_int_distribution<int> kind(0, 23);
    std::uniform_int_distribution<std::uint32_t> colour(1, 0xFFFFFF);
    const int x = column(random) * cell;
    const int y = row(random) * cell;
    switch (kind(random)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        surface.Copy(surface, TRect { x, 0, x + cell, height - cell }, TPoint { x, cell });
        surface.Fill(TRect { x, 0, x + cell, cell }, 0);
        break;
    case 5: // two cells at once, over two columns
        surface.Copy(surface, TRect { x, 0, x + 2 * cell, height - 2 * cell }, TPoint { x, 2 * cell });
        break;
    case 6: // a column scrolled but not to the bottom edge
        surface.Copy(surface, TRect { x, 0, x + cell, height - 2 * cell }, TPoint { x, cell });
        break;
    case 7:
    case 8:
    case 9:
        surface.Copy(other, TRect { x, y, x + cell, y + cell }, TPoint { x, y });
        break;
    case 10:
        surface.Copy(surface, TRect { x, y, x + 2 * cell, y + cell }, TPoint { width - x - 2 * cell, y });
        break;
    case 11:
        surface.StretchCopy(surface, TRect { x, y, x + cell, y + 2 * cell }, TRect { x + cell, y + 3, x, y + 9 });
        break;
    case 12:
        surface.StretchCopy(other, TRect { x, 0, x + 2 * cell, height }, TRect { x + cell, 2, x, y + 5 });
        break;
    case 13:
        surface.SetPixel(x + 1, y + 2, colour(random));
        break;
    case 14:
        out.Copy(surface, TRect { x, y, x + 3 * cell, y + 2 * cell }, TPoint { y, x / 2 });
        break;
    case 15:
    case 16:
    case 17: // erased cells, and now and then the rest of a column
        surface.Fill(TRect { x, y, x + cell, y + cell }, 0);
        break;
    case 18:
        surface.Fill(TRect { x, y + 1, x + cell, height }, 0);
        break;
    case 19:
        surface.Fill(TRect { x, y, x + 3 * cell, height }, 0);
        break;
    default:
        surface.Fill(TRect { x, y, x + cell, y + cell }, colour(random));
        break;
    }
}

} // namespace Tarvex::Testing
