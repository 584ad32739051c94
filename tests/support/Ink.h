#pragma once

// How much ink text left on a plain background, and where: the measure the
// glyph renderer tests of both backends compare.

#include "platform/gfx/Surface.h"

#include <algorithm>
#include <cstdlib>

namespace Tarvex::Testing {

struct TInk {
    int Pixels { 0 };
    long long Amount { 0 }; // summed distance from the background, all channels
    TRect Box {};
};

inline TInk InkOf(const TSurface& s, TColor background = clWhite)
{
    TInk ink;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const TColor c = s.Pixel(x, y);
            if (c == background)
                continue;
            if (ink.Pixels == 0)
                ink.Box = Rect(x, y, x + 1, y + 1);
            ink.Box.Left = std::min(ink.Box.Left, x);
            ink.Box.Top = std::min(ink.Box.Top, y);
            ink.Box.Right = std::max(ink.Box.Right, x + 1);
            ink.Box.Bottom = std::max(ink.Box.Bottom, y + 1);
            ++ink.Pixels;
            ink.Amount += std::abs(RedOf(c) - RedOf(background)) + std::abs(GreenOf(c) - GreenOf(background))
                + std::abs(BlueOf(c) - BlueOf(background));
        }
    return ink;
}

} // namespace Tarvex::Testing
