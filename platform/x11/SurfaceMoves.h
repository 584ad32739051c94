#pragma once

#include "platform/gfx/Rect.h"
#include "platform/gfx/SurfaceWatcher.h"
#include "platform/x11/BlackRows.h"

#include <cstddef>
#include <vector>

namespace Tarvex {

class TSurface;

// A surface's changes as copies within it and areas to put after them, for
// a display that can repeat the copies on its own copy of the picture
// instead of being sent the pixels again. Each area is carried along by
// later moves of the pixels it covers, so that repeating the moves and then
// putting the areas gives the surface's picture. What is black is known
// from the changes alone: black over known black is no change, and a move
// of whole columns down leaves out rows where black would land on black, at
// its ends and inside it where MinRowsLeftOut or more come together (it
// then goes as several moves, the lowest first). It watches the surface
// while it lives, which must be no longer than the surface; the first take
// is the whole surface, since nothing shows it yet.
class TSurfaceMoves final : public TSurfaceWatcher {
public:
    explicit TSurfaceMoves(TSurface& surface);
    ~TSurfaceMoves();
    TSurfaceMoves(const TSurfaceMoves&) = delete;
    TSurfaceMoves& operator=(const TSurfaceMoves&) = delete;

    struct TMove {
        TRect Source {};
        TPoint Dest {};
    };
    // The moves since the last take, in order, and the areas to put after
    // them. Past MaxKeptAreas areas in one take, no moves and the whole
    // surface instead. Fills the vectors, which keep their storage.
    void Take(std::vector<TMove>& moves, std::vector<TRect>& areas);
    static constexpr std::size_t MaxKeptAreas = 4096;
    // Each move is another request to the display: fewer rows left out
    // inside one cost more than they save.
    static constexpr int MinRowsLeftOut = 128;

    void Changed(const TSurfaceChange& change) override;

private:
    void Restart();
    void Keep(const TRect& area);
    void Moved(const TRect& source, const TRect& dest);

    TSurface& m_surface;
    bool m_tooMany { false };
    std::vector<TMove> m_moves;
    std::vector<TRect> m_areas;
    TBlackRows m_black;
    std::vector<TBlackRows::TRun> m_movedRows; // the rows of the move being kept
};

} // namespace Tarvex
