#include "platform/gfx/Surface.h"

#include "platform/gfx/PixelWalk.h"
#include "platform/gfx/RowCopy.h"

#include <algorithm>
#include <cstring>

namespace Tarvex {

namespace {

// Wide rows are padded to an odd number of 64-byte cache lines, so that
// successive rows of a column start in different cache sets.
int StrideFor(int width)
{
    constexpr int PixelsPerLine = 16;
    if (width < 256)
        return width;
    int lines = (width + PixelsPerLine - 1) / PixelsPerLine;
    if (lines % 2 == 0)
        ++lines;
    return lines * PixelsPerLine;
}

} // namespace

TSurface::TSurface(int width, int height) { SetSize(width, height); }

void TSurface::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    m_width = width;
    m_height = height;
    m_stride = StrideFor(width);
    m_pixels.Assign(static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(height));
    m_turns.assign(static_cast<std::size_t>(width), 0);
    m_turned = false;
    m_unsettledTop = TRect {};
    m_damage = TRect {};
    m_bandDamage.assign(static_cast<std::size_t>((width + DamageBand - 1) / DamageBand), TRect {});
    AddDamage(Bounds());
    if (m_keepMoves)
        m_black.Reset(width, height, true);
}

TColor TSurface::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return clBlack;
    Settle();
    return At(PhysicalRow(y, TurnOf(x)))[x];
}

void TSurface::SetPixel(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    Settle();
    At(PhysicalRow(y, TurnOf(x)))[x] = color & 0xFFFFFFu;
    ++m_pixelsWritten;
    AddDamage(TRect { x, y, x + 1, y + 1 });
}

void TSurface::Fill(const TRect& area, TColor color)
{
    const TRect r = Intersect(area, Bounds());
    if (r.IsEmpty())
        return;
    color &= 0xFFFFFFu;
    // Black over what is known black changes nothing to show; only rows
    // still waiting to be settled need the pixels.
    const bool unchanged = color == 0 && m_keepMoves && m_black.AllBlack(r);
    if (!m_unsettledTop.IsEmpty() && Intersect(r, m_unsettledTop) == m_unsettledTop)
        m_unsettledTop = TRect {};
    else if (unchanged)
        return;
    Settle();
    m_pixelsWritten += static_cast<std::uint64_t>(r.Width()) * static_cast<std::uint64_t>(r.Height());
    if (m_turned)
        FillTurned(r, color);
    else
        for (int y = r.Top; y < r.Bottom; ++y)
            std::fill(At(y) + r.Left, At(y) + r.Right, color);
    if (!unchanged)
        AddDamage(r, color == 0);
}

void TSurface::Copy(const TSurface& source, const TRect& srcArea, TPoint destOrigin)
{
    if (srcArea.IsEmpty())
        return;
    Settle();
    source.Settle();
    // Clip to the source, moving the destination with it, then to ourselves.
    TRect src = Intersect(srcArea, source.Bounds());
    if (src.IsEmpty())
        return;
    const long long destLeft = static_cast<long long>(destOrigin.X) + (src.Left - srcArea.Left);
    const long long destTop = static_cast<long long>(destOrigin.Y) + (src.Top - srcArea.Top);
    const long long left = std::max<long long>(destLeft, 0);
    const long long top = std::max<long long>(destTop, 0);
    const long long right = std::min<long long>(destLeft + src.Width(), m_width);
    const long long bottom = std::min<long long>(destTop + src.Height(), m_height);
    if (right <= left || bottom <= top)
        return;
    const TRect dest { static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
        static_cast<int>(bottom) };
    src.Left += static_cast<int>(left - destLeft);
    src.Top += static_cast<int>(top - destTop);

    const int width = dest.Width();
    const int height = dest.Height();
    if (TurnsDown(source, src, dest)) {
        const int distance = dest.Top - src.Top;
        TurnDown(dest, distance);
        m_pixelsWritten += static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(distance);
        if (m_keepMoves)
            RecordMove(src, dest);
        else
            AddDamage(dest);
        return;
    }
    m_pixelsWritten += static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (&source == this)
        Straighten();
    else if (m_turned || source.m_turned) {
        CopyTurned(source, src, dest);
        AddDamage(dest);
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    // Moving down within one surface: copy the lowest row first, so that no
    // row is overwritten before it is read. Only a copy within the same rows
    // can overlap a row with itself, sideways; memmove handles that.
    std::ptrdiff_t toStride = Stride();
    std::ptrdiff_t fromStride = source.Stride();
    std::uint32_t* to = At(dest.Top) + dest.Left;
    const std::uint32_t* from = source.At(src.Top) + src.Left;
    if (&source == this && dest.Top > src.Top) {
        to += toStride * (height - 1);
        from += fromStride * (height - 1);
        toStride = -toStride;
        fromStride = -fromStride;
    }
    if (&source == this && dest.Top == src.Top) {
        for (int i = 0; i < height; ++i, to += toStride, from += fromStride)
            std::memmove(to, from, bytes);
    } else {
        // Rows that cannot overlap.
        for (int i = 0; i < height; ++i, to += toStride, from += fromStride) {
            if (i + Detail::PrefetchRows < height) {
                __builtin_prefetch(from + Detail::PrefetchRows * fromStride);
                __builtin_prefetch(to + Detail::PrefetchRows * toStride, 1);
            }
            Detail::CopyRow(to, from, width);
        }
    }
    if (m_keepMoves && &source == this)
        RecordMove(src, dest);
    else
        AddDamage(dest);
}

void TSurface::StretchCopy(const TSurface& source, const TRect& srcArea, const TRect& destArea)
{
    const auto xs = Detail::TAxisMap::Make(destArea.Left, destArea.Right, srcArea.Left, srcArea.Right);
    const auto ys = Detail::TAxisMap::Make(destArea.Top, destArea.Bottom, srcArea.Top, srcArea.Bottom);
    if (xs.Empty() || ys.Empty())
        return;
    if (xs.Identity() && ys.Identity()) {
        Copy(source, TRect { xs.SrcStart, ys.SrcStart, xs.SrcStart + xs.SrcCount, ys.SrcStart + ys.SrcCount },
            TPoint { xs.DestStart, ys.DestStart });
        return;
    }
    int x0, x1, y0, y1;
    if (!xs.Clip(m_width, source.Width(), x0, x1) || !ys.Clip(m_height, source.Height(), y0, y1))
        return;
    Settle();
    source.Settle();
    const bool self = &source == this;
    if (m_turned || source.m_turned) {
        // Pixel by pixel through the turns: the walk's order keeps an
        // overlapping stretch right, as it does on straight rows.
        Detail::WalkStretch(xs, x0, x1, ys, y0, y1, self, [&](int dx, int dy, int sx, int sy) {
            At(PhysicalRow(dy, TurnOf(dx)))[dx] = source.At(source.PhysicalRow(sy, source.TurnOf(sx)))[sx];
        });
    } else {
        const std::uint32_t* src = source.m_pixels.Data();
        const int srcStride = source.Stride();
        std::uint32_t* dst = m_pixels.Data();
        const int dstStride = Stride();
        Detail::WalkStretch(xs, x0, x1, ys, y0, y1, self, [&](int dx, int dy, int sx, int sy) {
            dst[static_cast<std::size_t>(dy) * dstStride + dx] = src[static_cast<std::size_t>(sy) * srcStride + sx];
        });
    }
    m_pixelsWritten += static_cast<std::uint64_t>(x1 - x0) * static_cast<std::uint64_t>(y1 - y0);
    AddDamage(TRect { x0, y0, x1, y1 });
}

TRect TSurface::TakeDamage()
{
    const TRect damage = m_damage;
    m_damage = TRect {};
    std::fill(m_bandDamage.begin(), m_bandDamage.end(), TRect {});
    return damage;
}

void TSurface::TakeDamage(std::vector<TRect>& areas)
{
    areas.clear();
    if (m_damage.IsEmpty())
        return;
    const auto first = static_cast<std::size_t>(m_damage.Left / DamageBand);
    const auto last = static_cast<std::size_t>((m_damage.Right - 1) / DamageBand);
    for (std::size_t band = first; band <= last; ++band) {
        TRect& area = m_bandDamage[band];
        if (area.IsEmpty())
            continue;
        if (!areas.empty()) {
            TRect& previous = areas.back();
            if (previous.Right == area.Left && previous.Top == area.Top && previous.Bottom == area.Bottom) {
                previous.Right = area.Right;
                area = TRect {};
                continue;
            }
        }
        areas.push_back(area);
        area = TRect {};
    }
    m_damage = TRect {};
}

void TSurface::AddDamage(const TRect& area, bool black)
{
    if (area.IsEmpty())
        return;
    AddBandDamage(area);
    if (m_keepMoves) {
        KeepArea(area);
        if (black)
            m_black.Blacked(area);
        else
            m_black.Drawn(area);
    }
}

void TSurface::AddBandDamage(const TRect& area)
{
    m_damage = m_damage.IsEmpty() ? area : Union(m_damage, area);
    for (int band = area.Left / DamageBand; band * DamageBand < area.Right; ++band) {
        const TRect part { std::max(area.Left, band * DamageBand), area.Top,
            std::min(area.Right, (band + 1) * DamageBand), area.Bottom };
        TRect& damage = m_bandDamage[static_cast<std::size_t>(band)];
        damage = damage.IsEmpty() ? part : Union(damage, part);
    }
}

void TSurface::KeepMoves(bool keep)
{
    m_keepMoves = keep;
    m_moves.clear();
    m_keptAreas.clear();
    m_keptTooMany = false;
    if (keep) {
        // Nothing is known of a picture drawn before.
        m_black.Reset(m_width, m_height, false);
        m_moves.reserve(MaxKeptAreas);
        m_keptAreas.reserve(MaxKeptAreas);
        m_keptAreas.push_back(Bounds());
    }
}

// An area right below or over the last one in the same columns (a column's
// cells top to bottom) joins it.
void TSurface::KeepArea(const TRect& area)
{
    if (m_keptTooMany)
        return;
    if (!m_keptAreas.empty()) {
        TRect& last = m_keptAreas.back();
        if (last.Left == area.Left && last.Right == area.Right && area.Top <= last.Bottom && area.Bottom >= last.Top) {
            last = Union(last, area);
            return;
        }
    }
    if (m_keptAreas.size() == MaxKeptAreas) {
        m_keptTooMany = true;
        return;
    }
    m_keptAreas.push_back(area);
}

// What was changed inside the source before the move is now also where
// the move put it; what was changed elsewhere stays changed. Rows that
// would only bring black onto black are left out of the move itself.
void TSurface::RecordMove(const TRect& source, const TRect& dest)
{
    AddBandDamage(dest);
    const int dx = dest.Left - source.Left;
    const int dy = dest.Top - source.Top;
    if (ScrollsDown(source, dest)) {
        m_black.MovedRows(dest.Left, dest.Right, dy, MinRowsLeftOut, m_movedRows);
        m_black.MovedDown(dest, dy);
    } else {
        m_black.Drawn(dest);
        m_movedRows.assign(1, TBlackRows::TRun { source.Top, source.Bottom });
    }
    if (m_keptTooMany)
        return;
    for (const TBlackRows::TRun& run : m_movedRows) {
        if (m_moves.size() == MaxKeptAreas) {
            m_keptTooMany = true;
            return;
        }
        m_moves.push_back(
            TMove { TRect { source.Left, run.Top, source.Right, run.Bottom }, TPoint { dest.Left, run.Top + dy } });
    }
    const std::size_t count = m_keptAreas.size();
    for (std::size_t i = 0; i < count && !m_keptTooMany; ++i) {
        const TRect carried = Intersect(m_keptAreas[i], source);
        if (!carried.IsEmpty())
            KeepArea(TRect { carried.Left + dx, carried.Top + dy, carried.Right + dx, carried.Bottom + dy });
    }
}

void TSurface::TakeChanges(std::vector<TMove>& moves, std::vector<TRect>& areas)
{
    moves.clear();
    areas.clear();
    if (m_keptTooMany) {
        if (m_width > 0 && m_height > 0)
            areas.push_back(Bounds());
    } else {
        moves.insert(moves.end(), m_moves.begin(), m_moves.end());
        areas.insert(areas.end(), m_keptAreas.begin(), m_keptAreas.end());
    }
    m_moves.clear();
    m_keptAreas.clear();
    m_keptTooMany = false;
    m_damage = TRect {};
    std::fill(m_bandDamage.begin(), m_bandDamage.end(), TRect {});
}

} // namespace Tarvex
