#include "tools/record/Palette.h"

#include <limits>

namespace Tarvex {

namespace {

std::uint8_t Scale(std::uint8_t channel, int level, int levels)
{
    return static_cast<std::uint8_t>((channel * level + levels / 2) / levels);
}

int SquaredDistance(TColor a, TColor b)
{
    int dr = RedOf(a) - RedOf(b);
    int dg = GreenOf(a) - GreenOf(b);
    int db = BlueOf(a) - BlueOf(b);
    return dr * dr + dg * dg + db * db;
}

} // namespace

TRainPalette::TRainPalette()
{
    int next = 0;
    m_colors[next++] = clBlack;
    for (TColor ink : Inks) {
        for (int level = 1; level <= InkLevels; ++level)
            m_colors[next++] = MakeColor(Scale(RedOf(ink), level, InkLevels), Scale(GreenOf(ink), level, InkLevels),
                Scale(BlueOf(ink), level, InkLevels));
    }
    // The free entries stay black and are never chosen: the search stops
    // before them.
}

std::uint8_t TRainPalette::Nearest(TColor color) const
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < Used; ++i) {
        int distance = SquaredDistance(color, m_colors[i]);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

std::uint8_t TRainPalette::IndexOf(TColor color)
{
    color &= 0xFFFFFF;
    std::size_t slot = SlotOf(color);
    if (m_slotColors[slot] != color) {
        m_slotColors[slot] = color;
        m_slotIndices[slot] = Nearest(color);
    }
    return m_slotIndices[slot];
}

} // namespace Tarvex
