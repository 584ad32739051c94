/*
 * Merges areas with the same left and right edges that lie close together vertically, leaving
 * fewer to put; the sort brings such areas next to each other, top to bottom.
 */
#include "platform/x11/SurfacePresenter.h"

#include <algorithm>

namespace Tarvex {

const std::vector<TRect>& JoinNearAreas(const std::vector<TRect>& areas, std::vector<TRect>& joined)
{
    joined.assign(areas.begin(), areas.end());
    std::sort(joined.begin(), joined.end(), [](const TRect& a, const TRect& b) {
        if (a.Left != b.Left)
            return a.Left < b.Left;
        if (a.Right != b.Right)
            return a.Right < b.Right;
        return a.Top < b.Top;
    });
    std::size_t kept = 0;
    for (const TRect& area : joined) {
        if (kept > 0) {
            TRect& last = joined[kept - 1];
            // The pixels a join would add: 10 columns from Bottom 16 to Top 20 make 40; an overlap
            // counts as negative.
            const long long gap = static_cast<long long>(area.Top - last.Bottom) * area.Width();
            if (last.Left == area.Left && last.Right == area.Right && gap <= NearAreaPixels) {
                last.Bottom = std::max(last.Bottom, area.Bottom);
                continue;
            }
        }
        // kept never passes the area being read, so nothing still to come is overwritten.
        joined[kept++] = area;
    }
    joined.resize(kept);
    return joined;
}

} // namespace Tarvex
