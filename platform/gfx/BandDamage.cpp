#include "platform/gfx/BandDamage.h"

#include "platform/gfx/Surface.h"

#include <algorithm>

namespace Tarvex {

TBandDamage::TBandDamage(TSurface& surface)
    : m_surface(surface)
{
    Resized(surface.Bounds());
    surface.Watch(this);
}

TBandDamage::~TBandDamage() { m_surface.StopWatching(this); }

void TBandDamage::Resized(const TRect& bounds)
{
    m_union = TRect {};
    m_bands.assign(static_cast<std::size_t>((bounds.Width() + Band - 1) / Band), TRect {});
    if (!bounds.IsEmpty())
        Changed(TSurfaceChange { TSurfaceChange::TKind::Drawn, bounds });
}

void TBandDamage::Changed(const TSurfaceChange& change)
{
    if (change.Kind == TSurfaceChange::TKind::Resized) {
        Resized(change.Area);
        return;
    }
    const TRect& area = change.Area;
    m_union = m_union.IsEmpty() ? area : Union(m_union, area);
    for (int band = area.Left / Band; band * Band < area.Right; ++band) {
        const TRect part { std::max(area.Left, band * Band), area.Top, std::min(area.Right, (band + 1) * Band),
            area.Bottom };
        TRect& damage = m_bands[static_cast<std::size_t>(band)];
        damage = damage.IsEmpty() ? part : Union(damage, part);
    }
}

void TBandDamage::Take(std::vector<TRect>& areas)
{
    areas.clear();
    if (m_union.IsEmpty())
        return;
    const auto first = static_cast<std::size_t>(m_union.Left / Band);
    const auto last = static_cast<std::size_t>((m_union.Right - 1) / Band);
    for (std::size_t band = first; band <= last; ++band) {
        TRect& area = m_bands[band];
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
    m_union = TRect {};
}

} // namespace Tarvex
