/*
 * Passes a surface's change notices on to a TBandRegion; a resize starts the region over with the
 * whole surface marked.
 */
#include "platform/gfx/BandDamage.h"

#include "platform/gfx/Surface.h"

namespace Tarvex {

TBandDamage::TBandDamage(TSurface& surface)
    : m_surface(surface)
    , m_region(0)
{
    // Marks the whole surface, replacing the zero-width region built above.
    Resized(surface.Bounds());
    surface.Watch(this);
}

TBandDamage::~TBandDamage() { m_surface.StopWatching(this); }

void TBandDamage::Resized(const TRect& bounds)
{
    m_region.Reset(bounds.Right);
    m_region.Add(bounds);
}

void TBandDamage::Changed(const TSurfaceChange& change)
{
    if (change.Kind == TSurfaceChange::TKind::Resized)
        Resized(change.Area);
    else
        m_region.Add(change.Area);
}

} // namespace Tarvex
