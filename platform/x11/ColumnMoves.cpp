#include "platform/x11/SurfacePresenter.h"

#include <algorithm>

namespace Tarvex {

const std::vector<TSurfaceMoves::TMove>& JoinColumnMoves(
    const std::vector<TSurfaceMoves::TMove>& moves, std::vector<TSurfaceMoves::TMove>& joined)
{
    joined.assign(moves.begin(), moves.end());
    if (!std::all_of(
            joined.begin(), joined.end(), [](const TSurfaceMoves::TMove& move) { return move.Dest.X == move.Source.Left; }))
        return moves;
    // Moves of the same columns keep their order; overlapping columns that
    // are not the same would not commute. An insertion sort: stable, and no
    // buffer to allocate every frame for a few dozen moves.
    for (std::size_t i = 1; i < joined.size(); ++i) {
        const TSurfaceMoves::TMove move = joined[i];
        std::size_t j = i;
        for (; j > 0 && joined[j - 1].Source.Left > move.Source.Left; --j)
            joined[j] = joined[j - 1];
        joined[j] = move;
    }
    for (std::size_t i = 1; i < joined.size(); ++i) {
        const TRect& a = joined[i - 1].Source;
        const TRect& b = joined[i].Source;
        const bool same = a.Left == b.Left && a.Right == b.Right;
        if (!same && b.Left < a.Right)
            return moves;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < joined.size(); ++i) {
        const TSurfaceMoves::TMove& move = joined[i];
        if (kept > 0) {
            TSurfaceMoves::TMove& last = joined[kept - 1];
            const bool sideBySide = last.Source.Right == move.Source.Left && last.Source.Top == move.Source.Top
                && last.Source.Bottom == move.Source.Bottom && last.Dest.Y == move.Dest.Y;
            if (sideBySide) {
                last.Source.Right = move.Source.Right;
                continue;
            }
        }
        joined[kept++] = move;
    }
    joined.resize(kept);
    return joined;
}

} // namespace Tarvex
