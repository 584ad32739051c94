#include "platform/gfx/RowCopy.h"
#include "platform/gfx/Surface.h"

#include <algorithm>

namespace Tarvex {

void TSurface::TurnColumns(bool turn)
{
    if (!turn)
        Straighten();
    m_turning = turn;
}

// Columns turned alike from x on, up to end: the span one row pointer
// serves.
int TSurface::RunEnd(int x, int end) const
{
    if (!m_turned)
        return end;
    const int turn = m_turns[static_cast<std::size_t>(x)];
    while (++x < end && m_turns[static_cast<std::size_t>(x)] == turn) { }
    return x;
}

// A scroll whose rows left at the top are no more than those it moves, so
// that they can be copied back after the turn.
bool TSurface::TurnsDown(const TSurface& source, const TRect& src, const TRect& dest) const
{
    return m_turning && &source == this && ScrollsDown(src, dest) && 2 * (dest.Top - src.Top) <= m_height;
}

void TSurface::TurnDown(const TRect& dest, int distance)
{
    for (int x = dest.Left; x < dest.Right; ++x) {
        int& turn = m_turns[static_cast<std::size_t>(x)];
        turn -= distance;
        if (turn < 0)
            turn += m_height;
    }
    m_turned = true;
    // What was at the top now shows one distance lower; a copy leaves the
    // top as it was. The rain paints over it at once, so it waits.
    m_unsettledTop = TRect { dest.Left, 0, dest.Right, distance };
}

// Writes no pixel of the picture anew: the rows only come to hold what
// they show.
void TSurface::SettleTop()
{
    const TRect top = m_unsettledTop;
    m_unsettledTop = TRect {};
    CopyTurned(*this, TRect { top.Left, top.Bottom, top.Right, 2 * top.Bottom }, top);
}

void TSurface::FillTurned(const TRect& area, TColor color)
{
    for (int x = area.Left; x < area.Right;) {
        const int end = RunEnd(x, area.Right);
        int row = PhysicalRow(area.Top, TurnOf(x));
        for (int y = area.Top; y < area.Bottom; ++y) {
            std::fill(At(row) + x, At(row) + end, color);
            if (++row == m_height)
                row = 0;
        }
        x = end;
    }
}

// Rows of the two areas do not overlap: other surfaces, or rows of
// this one that differ.
void TSurface::CopyTurned(const TSurface& source, const TRect& src, const TRect& dest)
{
    const int shift = src.Left - dest.Left;
    for (int x = dest.Left; x < dest.Right;) {
        const int end = std::min(RunEnd(x, dest.Right), source.RunEnd(x + shift, dest.Right + shift) - shift);
        int to = PhysicalRow(dest.Top, TurnOf(x));
        int from = source.PhysicalRow(src.Top, source.TurnOf(x + shift));
        int ahead = to;
        for (int i = 0; i < std::min(Detail::PrefetchRows, dest.Height()); ++i) {
            __builtin_prefetch(At(ahead) + x, 1);
            if (++ahead == m_height)
                ahead = 0;
        }
        for (int i = 0; i < dest.Height(); ++i) {
            if (i + Detail::PrefetchRows < dest.Height()) {
                __builtin_prefetch(At(ahead) + x, 1);
                if (++ahead == m_height)
                    ahead = 0;
            }
            Detail::CopyRow(At(to) + x, source.At(from) + x + shift, end - x);
            if (++to == m_height)
                to = 0;
            if (++from == source.m_height)
                from = 0;
        }
        x = end;
    }
}

// The part of src in another surface's unsettled rows is read one turn
// lower, where its pixels are; the parts beside and below it as they lie.
void TSurface::CopyFromUnsettled(const TSurface& source, const TRect& src, const TRect& dest)
{
    const TRect top = Intersect(src, source.m_unsettledTop);
    const int dx = dest.Left - src.Left;
    const int dy = dest.Top - src.Top;
    const int lower = source.m_unsettledTop.Bottom;
    const TRect parts[] = { TRect { src.Left, src.Top, top.Left, src.Bottom },
        TRect { top.Right, src.Top, src.Right, src.Bottom }, TRect { top.Left, top.Bottom, top.Right, src.Bottom } };
    for (const TRect& part : parts)
        if (!part.IsEmpty())
            CopyTurned(source, part, Offset(part, dx, dy));
    CopyTurned(source, Offset(top, 0, lower), Offset(top, dx, dy));
}

void TSurface::Pieces(const TRect& area, std::vector<TPiece>& pieces)
{
    Settle();
    pieces.clear();
    const TRect r = Intersect(area, Bounds());
    for (int x = r.Left; x < r.Right;) {
        const int end = RunEnd(x, r.Right);
        const int row = PhysicalRow(r.Top, TurnOf(x));
        // Rows past the last one carry on from the first.
        const int before = std::min(r.Height(), m_height - row);
        pieces.push_back(TPiece { TRect { x, r.Top, end, r.Top + before }, row });
        if (before < r.Height())
            pieces.push_back(TPiece { TRect { x, r.Top + before, end, r.Bottom }, 0 });
        x = end;
    }
}

// Each run of columns turned alike goes through a scratch copy of its
// picture, top row first.
void TSurface::StraightenColumns()
{
    std::vector<std::uint32_t> scratch;
    for (int x = 0; x < m_width;) {
        const int end = RunEnd(x, m_width);
        const int turn = m_turns[static_cast<std::size_t>(x)];
        if (turn != 0) {
            const int width = end - x;
            scratch.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(m_height));
            for (int y = 0; y < m_height; ++y)
                Detail::CopyRow(
                    scratch.data() + static_cast<std::size_t>(y) * width, At(PhysicalRow(y, turn)) + x, width);
            for (int y = 0; y < m_height; ++y)
                Detail::CopyRow(At(y) + x, scratch.data() + static_cast<std::size_t>(y) * width, width);
        }
        x = end;
    }
    std::fill(m_turns.begin(), m_turns.end(), 0);
    m_turned = false;
}

} // namespace Tarvex
