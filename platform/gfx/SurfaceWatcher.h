#pragma once

#include "platform/gfx/Rect.h"

namespace Tarvex {

// One change to a surface's picture, as the surface made it.
struct TSurfaceChange {
    enum class TKind {
        Resized, // a new size, all black: Area is the whole surface
        Drawn, // pixels of any colour written over Area
        Blacked, // black written over all of Area
        Moved, // a copy within the surface from From onto Area
    };
    TKind Kind { TKind::Drawn };
    TRect Area {};
    TPoint From {}; // Moved: the top-left of the copy's source

    TRect Source() const { return TRect { From.X, From.Y, From.X + Area.Width(), From.Y + Area.Height() }; }
};

// Told of every change to a surface's picture, for a backend that presents
// only what changed. Areas are clipped to the surface and never empty.
class TSurfaceWatcher {
public:
    virtual void Changed(const TSurfaceChange& change) = 0;

protected:
    ~TSurfaceWatcher() = default;
};

} // namespace Tarvex
