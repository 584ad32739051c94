#pragma once

// Internal to the platform layer: the pixel order of a nearest-pixel
// stretch, shared by TSurface::StretchCopy and the raster operations of
// TCanvas::CopyRect. Not part of the interface the layers above use.

#include "platform/gfx/Rect.h"

namespace Tarvex::Detail {

// One axis of a nearest-pixel mapping of a destination span onto a source
// span. A span whose rectangle edges are given the wrong way round (Right <
// Left) is taken as mirrored, as GDI's StretchBlt does; both spans mirrored
// cancel out.
struct TAxisMap {
    int DestStart { 0 };
    int DestCount { 0 };
    int SrcStart { 0 };
    int SrcCount { 0 };
    bool Mirror { false };

    static TAxisMap Make(int destA, int destB, int srcA, int srcB)
    {
        TAxisMap m;
        const bool destReversed = destB < destA;
        const bool srcReversed = srcB < srcA;
        m.DestStart = destReversed ? destB : destA;
        m.DestCount = destReversed ? destA - destB : destB - destA;
        m.SrcStart = srcReversed ? srcB : srcA;
        m.SrcCount = srcReversed ? srcA - srcB : srcB - srcA;
        m.Mirror = destReversed != srcReversed;
        return m;
    }

    bool Empty() const { return DestCount <= 0 || SrcCount <= 0; }
    bool Identity() const { return !Mirror && DestCount == SrcCount; }

    int SourceOf(int d) const
    {
        long long k = static_cast<long long>(d) - DestStart;
        if (Mirror)
            k = DestCount - 1 - k;
        return SrcStart + static_cast<int>(k * SrcCount / DestCount);
    }

    // The destination positions [from, to) that lie inside [0, destSize) and
    // whose source position lies inside [0, srcSize). Because SourceOf is
    // monotone the set is one run. Returns false when it is empty.
    bool Clip(int destSize, int srcSize, int& from, int& to) const
    {
        from = DestStart > 0 ? DestStart : 0;
        const long long end = static_cast<long long>(DestStart) + DestCount;
        to = end < destSize ? static_cast<int>(end) : destSize;
        auto inside = [&](int d) {
            const int s = SourceOf(d);
            return s >= 0 && s < srcSize;
        };
        while (from < to && !inside(from))
            ++from;
        while (to > from && !inside(to - 1))
            --to;
        return from < to;
    }
};

// Visits every destination pixel of the clipped stretch as visit(dx, dy, sx,
// sy). When source and destination are one surface, the order guarantees
// that no pixel is written before every read of it is done, so the result
// is that of reading the whole source first. This holds for every
// non-mirrored mapping: SourceOf is then non-decreasing, so a row that reads
// a row below it (f(d) > d) is read only by rows with the same property or
// by itself; those go top-down, rows reading above go bottom-up, and rows
// reading themselves go last (and order their pixels the same way). A
// mirrored stretch within one overlapping area has no such order and is not
// overlap-safe.
template <class Visit>
void WalkStretch(
    const TAxisMap& xs, int xFrom, int xTo, const TAxisMap& ys, int yFrom, int yTo, bool sameSurface, Visit&& visit)
{
    auto row = [&](int dy, int sy) {
        if (!sameSurface || sy != dy) {
            for (int dx = xFrom; dx < xTo; ++dx)
                visit(dx, dy, xs.SourceOf(dx), sy);
            return;
        }
        for (int dx = xFrom; dx < xTo; ++dx) {
            const int sx = xs.SourceOf(dx);
            if (sx > dx)
                visit(dx, dy, sx, sy);
        }
        for (int dx = xTo - 1; dx >= xFrom; --dx) {
            const int sx = xs.SourceOf(dx);
            if (sx < dx)
                visit(dx, dy, sx, sy);
        }
        for (int dx = xFrom; dx < xTo; ++dx) {
            const int sx = xs.SourceOf(dx);
            if (sx == dx)
                visit(dx, dy, sx, sy);
        }
    };
    if (!sameSurface) {
        for (int dy = yFrom; dy < yTo; ++dy)
            row(dy, ys.SourceOf(dy));
        return;
    }
    for (int dy = yFrom; dy < yTo; ++dy) {
        const int sy = ys.SourceOf(dy);
        if (sy > dy)
            row(dy, sy);
    }
    for (int dy = yTo - 1; dy >= yFrom; --dy) {
        const int sy = ys.SourceOf(dy);
        if (sy < dy)
            row(dy, sy);
    }
    for (int dy = yFrom; dy < yTo; ++dy) {
        const int sy = ys.SourceOf(dy);
        if (sy == dy)
            row(dy, sy);
    }
}

} // namespace Tarvex::Detail
