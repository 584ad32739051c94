#pragma once

#include "platform/gfx/BandRegion.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/SurfaceWatcher.h"

#include <vector>

namespace Tarvex {

class TSurface;

// What changed on a surface since the last take, as the changes seen in
// bands of Band columns: one rectangle per band holding the changes in it,
// with neighbouring bands of the same rows joined. It watches the surface
// while it lives, which must be no longer than the surface; the first take
// is the whole surface, since nothing shows it yet.
class TBandDamage final : public TSurfaceWatcher {
public:
    explicit TBandDamage(TSurface& surface);
    ~TBandDamage();
    TBandDamage(const TBandDamage&) = delete;
    TBandDamage& operator=(const TBandDamage&) = delete;

    static constexpr int Band = TBandRegion::Band;
    // Fills areas, which keeps its storage.
    void Take(std::vector<TRect>& areas) { m_region.Take(areas); }

    void Changed(const TSurfaceChange& change) override;

private:
    void Resized(const TRect& bounds);

    TSurface& m_surface;
    TBandRegion m_region;
};

} // namespace Tarvex
