#pragma once

#include "platform/gfx/BlackRows.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/PixelStore.h"
#include "platform/gfx/Rect.h"

#include <cstdint>
#include <vector>

namespace Tarvex {

// A block of 32-bit pixels owned by our code: the backing store of every
// canvas. Rows are top-down, Stride() pixels apart: the width, padded on a
// wide surface so that the rows of a narrow strip do not all fall into the
// same few cache sets (a 1024-pixel row is 4 KiB, and a strip of such rows
// would copy at a quarter of the speed).
// Every operation clips to the surface; none of them allocates once the
// surface has its size (but for putting turned columns back straight).
class TSurface {
public:
    TSurface() = default;
    TSurface(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Stride() const { return m_stride; }
    TRect Bounds() const { return TRect { 0, 0, m_width, m_height }; }

    // Keeps no pixels: a resized surface is black.
    void SetSize(int width, int height);

    // The rows themselves: a surface with turned columns (TurnColumns) puts
    // them back straight first, a pass over the whole surface.
    std::uint32_t* Row(int y)
    {
        Straighten();
        return At(y);
    }
    const std::uint32_t* Row(int y) const
    {
        Straighten();
        return At(y);
    }
    // Every row, Stride() apart, padding included; straightened as Row().
    std::uint32_t* Pixels()
    {
        Straighten();
        return m_pixels.Data();
    }
    const std::uint32_t* Pixels() const
    {
        Straighten();
        return m_pixels.Data();
    }

    // Pixels written straight into the rows (Row()): the area is changed,
    // as if an operation here had written it.
    void Written(const TRect& area) { AddDamage(Intersect(area, Bounds())); }

    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    void Fill(const TRect& area, TColor color);

    // Copies srcArea of source so that its top-left lands on destOrigin.
    // Source and destination may be the same surface and may overlap: the
    // result is that of copying the whole source first.
    void Copy(const TSurface& source, const TRect& srcArea, TPoint destOrigin);

    // Copies srcArea into destArea, scaling by nearest pixel when the sizes
    // differ; same overlap rule as Copy.
    void StretchCopy(const TSurface& source, const TRect& srcArea, const TRect& destArea);

    // Damage: what changed since the last TakeDamage, for backends that
    // present only what changed. The union of the changes:
    TRect TakeDamage();
    // Or finer, as the changes seen in bands of DamageBand columns: one
    // rectangle per band holding the changes in it, with neighbouring bands
    // of the same rows joined. Fills areas, which keeps its storage.
    void TakeDamage(std::vector<TRect>& areas);
    static constexpr int DamageBand = 8;

    // Copies within the surface itself, for a backend whose display can
    // repeat them on its own copy of the picture instead of being sent the
    // pixels again. Kept only once asked for; then the damage is also kept
    // as the exact areas changed, each carried along by later moves of the
    // pixels it covers, so that repeating the moves and then putting the
    // areas gives the surface's picture. A move of whole columns down
    // leaves out rows where black would land on black: at its ends, and
    // inside it where MinRowsLeftOut or more come together (it then goes
    // as several moves, the lowest first).
    struct TMove {
        TRect Source {};
        TPoint Dest {};
    };
    void KeepMoves(bool keep);
    // The moves since the last take, in order, and the areas to put after
    // them. Past MaxKeptAreas areas in one take, no moves and the whole
    // surface instead. Fills the vectors, which keep their storage.
    void TakeChanges(std::vector<TMove>& moves, std::vector<TRect>& areas);
    static constexpr std::size_t MaxKeptAreas = 4096;
    // Each move is another request to the display: fewer rows left out
    // inside one cost more than they save.
    static constexpr int MinRowsLeftOut = 128;

    // A picture whose columns scroll down whole, from the top edge to past
    // the bottom (the rain's), can turn them instead of moving their rows:
    // each column of pixels keeps which row holds its top, and such a copy
    // writes only the rows it leaves behind at the top. Every operation here
    // goes through the turns; Row() and Pixels() straighten. Off at first;
    // turning it off straightens. The rows left at the top are written when
    // something next touches the surface, unless that is a fill over them.
    void TurnColumns(bool turn);
    // Where the rows of an area lie as they stand, turned or not: pieces of
    // the area (clipped) whose rows follow each other from Row on, Stride()
    // apart in the pixels' memory. Fills pieces, which keeps its storage.
    struct TPiece {
        TRect Area {};
        int Row { 0 };
    };
    void Pieces(const TRect& area, std::vector<TPiece>& pieces) const;

    // Memory lent by someone else (a segment that a display server reads
    // as well), room for Stride() x Height() pixels: the picture moves
    // there and stays until taken back or the size changes.
    void LendMemory(std::uint32_t* memory)
    {
        Settle();
        m_pixels.Lend(memory);
    }
    void TakeBackMemory()
    {
        Settle();
        m_pixels.TakeBack();
    }
    bool InMemory(const std::uint32_t* memory) const { return m_pixels.In(memory); }

    // Pixels written by the operations above since the surface was made,
    // for measurements (the bytes a frame moves). Glyph renderers writing
    // through Row() are not counted.
    std::uint64_t PixelsWritten() const { return m_pixelsWritten; }

private:
    std::uint32_t* At(int physicalRow) const
    {
        return m_pixels.Data() + static_cast<std::size_t>(physicalRow) * m_stride;
    }
    void Straighten() const
    {
        Settle();
        if (m_turned)
            StraightenColumns();
    }
    void StraightenColumns() const;
    void Settle() const
    {
        if (!m_unsettledTop.IsEmpty())
            SettleTop();
    }
    void SettleTop() const;
    int TurnOf(int x) const { return m_turned ? m_turns[static_cast<std::size_t>(x)] : 0; }
    int PhysicalRow(int y, int turn) const
    {
        const int row = y + turn;
        return row >= m_height ? row - m_height : row;
    }
    int RunEnd(int x, int end) const;
    bool ScrollsDown(const TRect& src, const TRect& dest) const
    {
        return dest.Left == src.Left && dest.Top > src.Top && src.Top == 0 && dest.Bottom == m_height;
    }
    bool TurnsDown(const TSurface& source, const TRect& src, const TRect& dest) const;
    void TurnDown(const TRect& dest, int distance);
    void FillTurned(const TRect& area, TColor color);
    void CopyTurned(const TSurface& source, const TRect& src, const TRect& dest);
    // A black area leaves what is known black as it was, and more.
    void AddDamage(const TRect& area, bool black = false);
    void AddBandDamage(const TRect& area);
    void KeepArea(const TRect& area);
    void RecordMove(const TRect& source, const TRect& dest);

    int m_width { 0 };
    int m_height { 0 };
    int m_stride { 0 };
    TPixelStore m_pixels;
    bool m_turning { false };
    // Mutable so that a reader of the rows can straighten turned columns,
    // which keeps the picture as it is.
    mutable bool m_turned { false }; // some column's turn is not 0
    // Per column of pixels, the row that holds its top: picture row y lies
    // in row (y + turn) modulo the height.
    mutable std::vector<int> m_turns;
    // The rows a turn left at the top, whose pixels are still those one
    // turn lower; the picture is the same either way.
    mutable TRect m_unsettledTop {};
    TRect m_damage {};
    std::uint64_t m_pixelsWritten { 0 };
    std::vector<TRect> m_bandDamage; // one per band of DamageBand columns
    bool m_keepMoves { false };
    bool m_keptTooMany { false };
    std::vector<TMove> m_moves;
    std::vector<TRect> m_keptAreas;
    TBlackRows m_black; // while moves are kept
    std::vector<TBlackRows::TRun> m_movedRows; // the rows of the move being kept
};

} // namespace Tarvex
