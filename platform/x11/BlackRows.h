#pragma once

#include "platform/gfx/Rect.h"

#include <cstdint>
#include <vector>

namespace Tarvex {

// What a surface knows to be black, kept up from the operations alone (no
// pixel is read), a bit for each two rows of each band of four columns:
// a copy of whole columns down need not send the rows where black would
// only land on black. A band only partly inside an area blacked is not
// known black.
class TBlackRows {
public:
    // All black, as a new surface is; or nothing known.
    void Reset(int width, int height, bool black);
    // Pixels of any colour, or black ones, written over area.
    void Drawn(const TRect& area);
    void Blacked(const TRect& area);
    // Whole columns of area, from the top edge to past the bottom one,
    // moved down by distance: the rows left at the top keep what they held.
    void MovedDown(const TRect& dest, int distance);

    // Whether every pixel of area is known black.
    bool AllBlack(const TRect& area) const;

    // Rows [Top, Bottom) of a move's source.
    struct TRun {
        int Top { 0 };
        int Bottom { 0 };
        bool operator==(const TRun&) const = default;
    };
    // For such a move of columns [left, right) by distance: the runs of
    // source rows that must move, lowest first, so that each can go as a
    // move of its own. Rows that would bring black onto black are left out:
    // at the ends of the move always, inside it where at least minGap rows
    // of them come together.
    void MovedRows(int left, int right, int distance, int minGap, std::vector<TRun>& runs) const;

private:
    static constexpr int RowsPerBit = 2;
    static constexpr int ColumnsPerBit = 4;
    static constexpr int WordBits = 64;
    // Columns of more words than this always move whole.
    static constexpr std::size_t MaxWords = 64;
    std::uint64_t* Band(int band) { return m_bits.data() + static_cast<std::size_t>(band) * m_words; }
    const std::uint64_t* Band(int band) const { return m_bits.data() + static_cast<std::size_t>(band) * m_words; }
    void Set(std::uint64_t* column, int from, int to, bool black);
    template <typename TEach> static bool EachWord(int from, int to, TEach each);

    int m_width { 0 };
    int m_bands { 0 };
    int m_height { 0 };
    int m_count { 0 }; // bits per column
    std::size_t m_words { 0 };
    std::vector<std::uint64_t> m_bits;
};

} // namespace Tarvex
