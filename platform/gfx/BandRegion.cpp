/*
 * Gathers changed areas into one bounding rectangle per band, plus a union over them all. Add
 * clips and splits an area across the bands it touches; Take hands the rectangles out and empties
 * the region.
 */
#include "platform/gfx/BandRegion.h"

#include <algorithm>

namespace Tarvex {

void TBandRegion::Reset(int width)
{
    m_width = std::max(0, width);
    m_union = TRect {};
    // Rounds up, so a partial last band counts: 20 columns need 3 bands.
    m_bands.assign(static_cast<std::size_t>((m_width + Band - 1) / Band), TRect {});
}

void TBandRegion::Add(const TRect& area)
{
    const int left = std::max(area.Left, 0);
    const int right = std::min(area.Right, m_width);
    if (left >= right || area.Top >= area.Bottom)
        return;
    const TRect inside { left, area.Top, right, area.Bottom };
    m_union = m_union.IsEmpty() ? inside : Union(m_union, inside);
    // Columns 5 to 18 are split as 5-8, 8-16 and 16-18, right edges exclusive.
    for (int band = left / Band; band * Band < right; ++band) {
        const TRect part { std::max(left, band * Band), area.Top, std::min(right, (band + 1) * Band), area.Bottom };
        TRect& held = m_bands[static_cast<std::size_t>(band)];
        held = held.IsEmpty() ? part : Union(held, part);
    }
}

void TBandRegion::Take(std::vector<TRect>& areas)
{
    areas.clear();
    if (m_union.IsEmpty())
        return;
    const auto first = static_cast<std::size_t>(m_union.Left / Band);
    // Right is exclusive: a union ending at 16 stops at band 1.
    const auto last = static_cast<std::size_t>((m_union.Right - 1) / Band);
    for (std::size_t band = first; band <= last; ++band) {
        TRect& area = m_bands[band];
        if (area.IsEmpty())
            continue;
        if (!areas.empty()) {
            TRect& previous = areas.back();
            // Bands join only when they touch and share the same rows, so the joined rectangle
            // covers nothing extra.
            if (previous.Right == area.Left && previous.Top == area.Top && previous.Bottom == area.Bottom) {
                previous.Right = area.Right;
                area = TRect {};
                continue;
            }
        }
        areas.push_back(area);
        area = TRect {};
    }
    m_union = TRect {};
}

} // namespace Tarvex
