#pragma once

#include "platform/gfx/Surface.h"

#include <array>
#include <bitset>
#include <cstdint>

namespace Tarvex {

// Finished cells, each exactly as the renderer drew it (glyph, ink and
// orientation in the current font and cell size), so that drawing a cell
// again is a copy of its pixels. Storage for a glyph is made the first time
// one of its inks is kept and stays when the cache is cleared, so a warm
// cache draws without allocating.
class TCellCache {
public:
    static constexpr int InkCount = 4;

    // The cells of one orientation at one size; a change of either, or of
    // the font, clears what was kept.
    void Prepare(int cellSize, bool mirrored)
    {
        if (cellSize != m_cellSize || mirrored != m_mirrored)
            Clear();
        m_cellSize = cellSize;
        m_mirrored = mirrored;
    }
    void Clear() { m_kept.reset(); }

    const TSurface* Find(std::uint8_t glyph, int ink) const
    {
        const std::size_t slot = Slot(glyph, ink);
        return m_kept.test(slot) ? &m_cells[slot] : nullptr;
    }

    // Keeps a copy of the cell drawn on picture (cell size square at its
    // top-left) and returns it.
    const TSurface& Keep(std::uint8_t glyph, int ink, const TSurface& picture)
    {
        const std::size_t slot = Slot(glyph, ink);
        TSurface& cell = m_cells[slot];
        if (cell.Width() != m_cellSize || cell.Height() != m_cellSize)
            cell.SetSize(m_cellSize, m_cellSize);
        cell.Copy(picture, TRect { 0, 0, m_cellSize, m_cellSize }, TPoint { 0, 0 });
        m_kept.set(slot);
        return cell;
    }

private:
    static std::size_t Slot(std::uint8_t glyph, int ink) { return static_cast<std::size_t>(glyph) * InkCount + ink; }

    std::array<TSurface, 256 * InkCount> m_cells;
    std::bitset<256 * InkCount> m_kept;
    int m_cellSize { 0 };
    bool m_mirrored { false };
};

} // namespace Tarvex
