#pragma once

#include "engine/CellInks.h"
#include "platform/gfx/Color.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Tarvex {

// The 256 colours of the recorder's GIF frames. The rain is black with
// green inks blended over it, so every pixel is one of the inks scaled by
// its coverage: the palette holds black and each ink at InkLevels evenly
// spaced strengths, and maps any colour to its nearest entry.
class TRainPalette {
public:
    static constexpr std::array<TColor, 4> Inks = CellInks::All;
    static constexpr int InkLevels = 63;
    static constexpr int Size = 256;
    // Black and the inks' levels; the entries after them are free.
    static constexpr int Used = 1 + static_cast<int>(Inks.size()) * InkLevels;
    static_assert(Used < Size, "the GIF writer keeps the last entry for transparency");

    TRainPalette();

    const std::array<TColor, Size>& Colors() const { return m_colors; }

    // The entry nearest to color (squared distance in RGB; of equally near
    // entries, the first).
    std::uint8_t IndexOf(TColor color);

private:
    std::uint8_t Nearest(TColor color) const;

    // A cache of answers, one per slot, chosen by a hash of the colour. The
    // picture holds few distinct colours (four inks at a few hundred
    // strengths), so the exact search runs about once for each.
    static constexpr int SlotBits = 16;
    static constexpr std::uint32_t NoColor = 0xFFFFFFFF; // never a 24-bit colour
    static std::size_t SlotOf(TColor color) { return (color * 0x9E3779B1u) >> (32 - SlotBits); }

    std::array<TColor, Size> m_colors {};
    std::vector<TColor> m_slotColors = std::vector<TColor>(std::size_t(1) << SlotBits, NoColor);
    std::vector<std::uint8_t> m_slotIndices = std::vector<std::uint8_t>(std::size_t(1) << SlotBits, 0);
};

} // namespace Tarvex
