#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/PixelStore.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/SurfaceWatcher.h"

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

    // The rows themselves, to write: a surface with turned columns
    // (TurnColumns) puts them back straight first, a pass over the whole
    // surface.
    std::uint32_t* Row(int y)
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
    // The same to read, of a surface whose columns are straight: a read
    // never moves pixels, so one of a turned surface throws.
    bool Straight() const { return !m_turned; }
    const std::uint32_t* Row(int y) const
    {
        RequireStraight();
        return At(y);
    }
    const std::uint32_t* Pixels() const
    {
        RequireStraight();
        return m_pixels.Data();
    }

    // Pixels written straight into the rows (Row()): the area is changed,
    // as if an operation here had written it.
    void Written(const TRect& area) { Report(TSurfaceChange::TKind::Drawn, Intersect(area, Bounds())); }

    // Every change from now on goes to watcher, until it stops watching; a
    // copy of the surface is watched by no one.
    void Watch(TSurfaceWatcher* watcher) { m_watch.Watcher = watcher; }
    void StopWatching(const TSurfaceWatcher* watcher)
    {
        if (m_watch.Watcher == watcher)
            m_watch.Watcher = nullptr;
    }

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

    // A picture whose columns scroll down whole, from the top edge to past
    // the bottom (the rain's), can turn them instead of moving their rows:
    // each column of pixels keeps which row holds its top, and such a copy
    // writes only the rows it leaves behind at the top. Every operation here
    // goes through the turns; Row() and Pixels() straighten. Off at first;
    // turning it off straightens. The rows left at the top are written when
    // something next changes the surface, unless that is a fill over them;
    // until then a read finds their pixels one turn lower.
    void TurnColumns(bool turn);
    // Where the rows of an area lie as they stand, turned or not, for a
    // reader of the pixels' memory: pieces of the area (clipped) whose rows
    // follow each other from Row on, Stride() apart. Writes the rows left
    // at the top first. Fills pieces, which keeps its storage.
    struct TPiece {
        TRect Area {};
        int Row { 0 };
    };
    void Pieces(const TRect& area, std::vector<TPiece>& pieces);
    // A row as it lies in memory, as Pieces() names rows: for a reader of
    // the pieces of a picture in the surface's own memory.
    const std::uint32_t* StoredRow(int row) const { return At(row); }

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
    // A member whose copy is empty: a copied picture is nobody's.
    struct TWatch {
        TWatch() = default;
        TWatch(const TWatch&) { }
        TWatch& operator=(const TWatch&) { return *this; }
        TSurfaceWatcher* Watcher { nullptr };
    };

    std::uint32_t* At(int physicalRow) const
    {
        return m_pixels.Data() + static_cast<std::size_t>(physicalRow) * m_stride;
    }
    void RequireStraight() const;
    void Straighten()
    {
        Settle();
        if (m_turned)
            StraightenColumns();
    }
    void StraightenColumns();
    void Settle()
    {
        if (!m_unsettledTop.IsEmpty())
            SettleTop();
    }
    void SettleTop();
    int TurnOf(int x) const { return m_turned ? m_turns[static_cast<std::size_t>(x)] : 0; }
    int PhysicalRow(int y, int turn) const
    {
        const int row = y + turn;
        return row >= m_height ? row - m_height : row;
    }
    // The row that holds what picture row y shows in column x, settled or
    // not.
    int ReadRow(int x, int y) const
    {
        const TRect& top = m_unsettledTop;
        if (y < top.Bottom && x >= top.Left && x < top.Right)
            y += top.Bottom;
        return PhysicalRow(y, TurnOf(x));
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
    void CopyFromUnsettled(const TSurface& source, const TRect& src, const TRect& dest);
    void Report(TSurfaceChange::TKind kind, const TRect& area, TPoint from = {})
    {
        if (m_watch.Watcher != nullptr && !area.IsEmpty())
            m_watch.Watcher->Changed(TSurfaceChange { kind, area, from });
    }

    int m_width { 0 };
    int m_height { 0 };
    int m_stride { 0 };
    TPixelStore m_pixels;
    bool m_turning { false };
    bool m_turned { false }; // some column's turn is not 0
    // Per column of pixels, the row that holds its top: picture row y lies
    // in row (y + turn) modulo the height.
    std::vector<int> m_turns;
    // The rows a turn left at the top, whose pixels are still those one
    // turn lower; the picture is the same either way.
    TRect m_unsettledTop {};
    std::uint64_t m_pixelsWritten { 0 };
    TWatch m_watch;
};

} // namespace Tarvex
