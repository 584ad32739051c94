#pragma once

namespace Tarvex {

struct TPoint {
    int X { 0 };
    int Y { 0 };
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int Width { 0 };
    int Height { 0 };
    friend bool operator==(const TSize&, const TSize&) = default;
};

// Left and Top inclusive, Right and Bottom exclusive, as everywhere in the
// class library the system was designed for.
struct TRect {
    int Left { 0 };
    int Top { 0 };
    int Right { 0 };
    int Bottom { 0 };

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int left, int top, int right, int bottom) { return TRect { left, top, right, bottom }; }

inline TRect Intersect(const TRect& a, const TRect& b)
{
    TRect r { a.Left > b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top, a.Right < b.Right ? a.Right : b.Right,
        a.Bottom < b.Bottom ? a.Bottom : b.Bottom };
    if (r.IsEmpty())
        return TRect {};
    return r;
}

// The same rectangle dx to the right and dy down.
inline TRect Offset(const TRect& r, int dx, int dy)
{
    return TRect { r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy };
}

// The smallest rectangle holding both; both must be non-empty.
inline TRect Union(const TRect& a, const TRect& b)
{
    return TRect { a.Left < b.Left ? a.Left : b.Left, a.Top < b.Top ? a.Top : b.Top,
        a.Right > b.Right ? a.Right : b.Right, a.Bottom > b.Bottom ? a.Bottom : b.Bottom };
}

} // namespace Tarvex
