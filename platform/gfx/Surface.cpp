/*
 * Changes a picture of 32-bit pixels by clipped fills, copies and nearest-pixel stretches, and
 * reports each change to the watcher once the pixels are in place. A picture row need not lie in
 * the memory row of the same number: columns can be turned, and a strip at the top can still have
 * its pixels lower down. Writers therefore settle that strip first, then take either a straight
 * path along rows or one through the turns. Single reads go through ReadRow, which finds a pixel
 * in any of these states without moving it.
 */
#include "platform/gfx/Surface.h"

#include "platform/gfx/PixelWalk.h"
#include "platform/gfx/RowCopy.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Tarvex {

namespace {

// Wide rows are padded to an odd number of 64-byte cache lines, so that
// successive rows of a column start in different cache sets.
int StrideFor(int width)
{
    constexpr int PixelsPerLine = 16;
    if (width < 256)
        return width;
    // A width of 1024 takes 64 lines, made 65, so the stride is 1040; a width of 300 takes 19,
    // already odd, so it is 304.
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
    // Assign goes back to memory of the surface's own, so lent memory is no longer used after a
    // resize.
    m_pixels.Assign(static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(height));
    m_turns.assign(static_cast<std::size_t>(width), 0);
    m_turned = false;
    // The strip describes pixels that are gone; kept, it would send reads to wrong rows or beyond
    // the new height.
    m_unsettledTop = TRect {};
    // Sent directly because Report drops empty areas, and a resize to nothing must be heard of
    // too.
    if (m_watch.Watcher != nullptr)
        m_watch.Watcher->Changed(TSurfaceChange { TSurfaceChange::TKind::Resized, Bounds() });
}

void TSurface::RequireStraight() const
{
    // A const reader cannot straighten the columns, so it is stopped here instead of being given
    // rows in the wrong order.
    if (m_turned)
        throw std::logic_error("the rows of a surface with turned columns were read");
}

TColor TSurface::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return clBlack;
    return At(ReadRow(x, y))[x];
}

void TSurface::SetPixel(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    // Until settled, reads of the top strip are sent to lower rows: a pixel written into the strip
    // would not be seen, and one written below could show in both places.
    Settle();
    // With a height of 100 and a turn of 30, picture row 80 lies in row 110 - 100 = 10.
    At(PhysicalRow(y, TurnOf(x)))[x] = color & 0xFFFFFFu;
    ++m_pixelsWritten;
    Report(TSurfaceChange::TKind::Drawn, TRect { x, y, x + 1, y + 1 });
}

void TSurface::Fill(const TRect& area, TColor color)
{
    const TRect r = Intersect(area, Bounds());
    if (r.IsEmpty())
        return;
    color &= 0xFFFFFFu;
    // Rows left at the top that the fill covers need not be settled first.
    if (!m_unsettledTop.IsEmpty() && Intersect(r, m_unsettledTop) == m_unsettledTop)
        m_unsettledTop = TRect {};
    // A fill over only part of the strip still needs the rest of it written first.
    Settle();
    m_pixelsWritten += static_cast<std::uint64_t>(r.Width()) * static_cast<std::uint64_t>(r.Height());
    if (m_turned)
        FillTurned(r, color);
    else
        for (int y = r.Top; y < r.Bottom; ++y)
            std::fill(At(y) + r.Left, At(y) + r.Right, color);
    // The top byte is masked off by now, so 0xFF000000 counts as black too.
    Report(color == 0 ? TSurfaceChange::TKind::Blacked : TSurfaceChange::TKind::Drawn, r);
}

void TSurface::Copy(const TSurface& source, const TRect& srcArea, TPoint destOrigin)
{
    if (srcArea.IsEmpty())
        return;
    Settle();
    // Clip to the source, moving the destination with it, then to ourselves.
    TRect src = Intersect(srcArea, source.Bounds());
    if (src.IsEmpty())
        return;
    // Cutting the source's near edges moves the destination along: srcArea.Left -5 with
    // destOrigin.X 10 gives destLeft 15. The sums are 64-bit so that origins near the limits of
    // int do not overflow.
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
    // What the destination loses on the left or top, the source skips: destLeft -3 moves src.Left
    // 3 to the right. The far edges of src are not cut, so the copied size must come from dest.
    src.Left += static_cast<int>(left - destLeft);
    src.Top += static_cast<int>(top - destTop);

    const int width = dest.Width();
    const int height = dest.Height();
    if (TurnsDown(source, src, dest)) {
        const int distance = dest.Top - src.Top;
        TurnDown(dest, distance);
        // Only the rows left behind at the top count as written: a scroll down by 10 on 100 rows
        // counts 10 rows, not 90.
        m_pixelsWritten += static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(distance);
        Report(TSurfaceChange::TKind::Moved, dest, TPoint { src.Left, src.Top });
        return;
    }
    m_pixelsWritten += static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    // The row loops below work on plain memory, so a copy within one surface straightens it first.
    // Another source is const and cannot be straightened or settled, so its turns and its strip
    // are followed while reading.
    if (&source == this)
        Straighten();
    else if (m_turned || source.m_turned) {
        if (Intersect(src, source.m_unsettledTop).IsEmpty())
            CopyTurned(source, src, dest);
        else
            CopyFromUnsettled(source, src, dest);
        Report(TSurfaceChange::TKind::Drawn, dest);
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
    // Moving rows 4 to 6 down to 5 to 7 starts with 6 to 7; the negated strides then step upwards.
    if (&source == this && dest.Top > src.Top) {
        to += toStride * (height - 1);
        from += fromStride * (height - 1);
        toStride = -toStride;
        fromStride = -fromStride;
    }
    // CopyRow promises the compiler that its two rows do not overlap, so a sideways copy must not
    // reach it.
    if (&source == this && dest.Top == src.Top) {
        for (int i = 0; i < height; ++i, to += toStride, from += fromStride)
            std::memmove(to, from, bytes);
    } else {
        // Rows that cannot overlap.
        for (int i = 0; i < height; ++i, to += toStride, from += fromStride) {
            // The bound keeps the prefetched rows inside the copied area; the signed strides make
            // it work in both directions.
            if (i + Detail::PrefetchRows < height) {
                __builtin_prefetch(from + Detail::PrefetchRows * fromStride);
                __builtin_prefetch(to + Detail::PrefetchRows * toStride, 1);
            }
            Detail::CopyRow(to, from, width);
        }
    }
    if (&source == this)
        Report(TSurfaceChange::TKind::Moved, dest, TPoint { src.Left, src.Top });
    else
        Report(TSurfaceChange::TKind::Drawn, dest);
}

void TSurface::StretchCopy(const TSurface& source, const TRect& srcArea, const TRect& destArea)
{
    // Stretching 4 source pixels over 8, destination pixel 5 reads 5 * 4 / 8 = 2; mirrored, it
    // reads (7 - 5) * 4 / 8 = 1.
    const auto xs = Detail::TAxisMap::Make(destArea.Left, destArea.Right, srcArea.Left, srcArea.Right);
    const auto ys = Detail::TAxisMap::Make(destArea.Top, destArea.Bottom, srcArea.Top, srcArea.Bottom);
    if (xs.Empty() || ys.Empty())
        return;
    // Two reversed spans cancel out and count as identity too. Copy does its own clipping,
    // counting and reporting, hence the return.
    if (xs.Identity() && ys.Identity()) {
        Copy(source, TRect { xs.SrcStart, ys.SrcStart, xs.SrcStart + xs.SrcCount, ys.SrcStart + ys.SrcCount },
            TPoint { xs.DestStart, ys.DestStart });
        return;
    }
    int x0, x1, y0, y1;
    if (!xs.Clip(m_width, source.Width(), x0, x1) || !ys.Clip(m_height, source.Height(), y0, y1))
        return;
    // Settling waits until clipping has left something to write.
    Settle();
    const bool self = &source == this;
    if (m_turned || source.m_turned) {
        // Pixel by pixel through the turns: the walk's order keeps an
        // overlapping stretch right, as it does on straight rows.
        Detail::WalkStretch(xs, x0, x1, ys, y0, y1, self, [&](int dx, int dy, int sx, int sy) {
            // The destination is settled and needs only its turn; another source may still have an
            // unsettled strip, so it is read through ReadRow.
            At(PhysicalRow(dy, TurnOf(dx)))[dx] = source.At(source.ReadRow(sx, sy))[sx];
        });
    } else {
        const std::uint32_t* src = source.m_pixels.Data();
        const int srcStride = source.Stride();
        std::uint32_t* dst = m_pixels.Data();
        const int dstStride = Stride();
        Detail::WalkStretch(xs, x0, x1, ys, y0, y1, self, [&](int dx, int dy, int sx, int sy) {
            // The row is widened before multiplying, so the offset into a large surface does not
            // overflow int.
            dst[static_cast<std::size_t>(dy) * dstStride + dx] = src[static_cast<std::size_t>(sy) * srcStride + sx];
        });
    }
    m_pixelsWritten += static_cast<std::uint64_t>(x1 - x0) * static_cast<std::uint64_t>(y1 - y0);
    Report(TSurfaceChange::TKind::Drawn, TRect { x0, y0, x1, y1 });
}

} // namespace Tarvex
