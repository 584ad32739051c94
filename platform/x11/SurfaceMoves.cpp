#include "platform/x11/SurfaceMoves.h"

#include "platform/gfx/Surface.h"

namespace Tarvex {

TSurfaceMoves::TSurfaceMoves(TSurface& surface)
    : m_surface(surface)
{
    m_moves.reserve(MaxKeptAreas);
    m_areas.reserve(MaxKeptAreas);
    // Nothing is known of a picture drawn before.
    m_black.Reset(surface.Width(), surface.Height(), false);
    Restart();
    surface.Watch(this);
}

TSurfaceMoves::~TSurfaceMoves() { m_surface.StopWatching(this); }

void TSurfaceMoves::Restart()
{
    m_moves.clear();
    m_areas.clear();
    m_tooMany = false;
    if (m_surface.Width() > 0 && m_surface.Height() > 0)
        m_areas.push_back(m_surface.Bounds());
}

void TSurfaceMoves::Changed(const TSurfaceChange& change)
{
    switch (change.Kind) {
    case TSurfaceChange::TKind::Resized:
        m_black.Reset(change.Area.Width(), change.Area.Height(), true);
        Restart();
        break;
    case TSurfaceChange::TKind::Drawn:
        Keep(change.Area);
        m_black.Drawn(change.Area);
        break;
    case TSurfaceChange::TKind::Blacked:
        if (m_black.AllBlack(change.Area))
            return;
        Keep(change.Area);
        m_black.Blacked(change.Area);
        break;
    case TSurfaceChange::TKind::Moved:
        Moved(change.Source(), change.Area);
        break;
    }
}

// An area right below or over the last one in the same columns (a column's
// cells top to bottom) joins it.
void TSurfaceMoves::Keep(const TRect& area)
{
    if (m_tooMany)
        return;
    if (!m_areas.empty()) {
        TRect& last = m_areas.back();
        if (last.Left == area.Left && last.Right == area.Right && area.Top <= last.Bottom && area.Bottom >= last.Top) {
            last = Union(last, area);
            return;
        }
    }
    if (m_areas.size() == MaxKeptAreas) {
        m_tooMany = true;
        return;
    }
    m_areas.push_back(area);
}

// What was changed inside the source before the move is now also where
// the move put it; what was changed elsewhere stays changed. Rows that
// would only bring black onto black are left out of the move itself.
void TSurfaceMoves::Moved(const TRect& source, const TRect& dest)
{
    const int dx = dest.Left - source.Left;
    const int dy = dest.Top - source.Top;
    const bool scrollsDown = dx == 0 && dy > 0 && source.Top == 0 && dest.Bottom == m_surface.Height();
    if (scrollsDown) {
        m_black.MovedRows(dest.Left, dest.Right, dy, MinRowsLeftOut, m_movedRows);
        m_black.MovedDown(dest, dy);
    } else {
        m_black.Drawn(dest);
        m_movedRows.assign(1, TBlackRows::TRun { source.Top, source.Bottom });
    }
    if (m_tooMany)
        return;
    for (const TBlackRows::TRun& run : m_movedRows) {
        if (m_moves.size() == MaxKeptAreas) {
            m_tooMany = true;
            return;
        }
        m_moves.push_back(
            TMove { TRect { source.Left, run.Top, source.Right, run.Bottom }, TPoint { dest.Left, run.Top + dy } });
    }
    const std::size_t count = m_areas.size();
    for (std::size_t i = 0; i < count && !m_tooMany; ++i) {
        const TRect carried = Intersect(m_areas[i], source);
        if (!carried.IsEmpty())
            Keep(Offset(carried, dx, dy));
    }
}

void TSurfaceMoves::Take(std::vector<TMove>& moves, std::vector<TRect>& areas)
{
    moves.clear();
    areas.clear();
    if (m_tooMany) {
        if (m_surface.Width() > 0 && m_surface.Height() > 0)
            areas.push_back(m_surface.Bounds());
    } else {
        moves.insert(moves.end(), m_moves.begin(), m_moves.end());
        areas.insert(areas.end(), m_areas.begin(), m_areas.end());
    }
    m_moves.clear();
    m_areas.clear();
    m_tooMany = false;
}

} // namespace Tarvex
