#pragma once

#include "platform/core/WindowHandle.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Surface.h"
#include "platform/x11/SurfaceMoves.h"
#include "platform/x11/XResource.h"

#include <memory>
#include <vector>

struct _XDisplay;

namespace Tarvex {

// Puts areas of a surface on an X window: when the display offers MIT-SHM,
// the surface's pixels move into a segment shared with the server, which
// reads them from there; else with plain image requests. The pixels are
// 0x00RRGGBB, as a 24-bit true-colour visual with 32-bit pixels has them.
class TX11SurfacePresenter {
public:
    TX11SurfacePresenter(_XDisplay* display, TWindowHandle window, bool sharedMemory);
    ~TX11SurfacePresenter();
    TX11SurfacePresenter(const TX11SurfacePresenter&) = delete;
    TX11SurfacePresenter& operator=(const TX11SurfacePresenter&) = delete;

    // Has the display repeat the moves on the window, then puts the areas;
    // areas outside the surface are clipped to it. The window must show the
    // surface as it was before the moves, and be in sight wherever they read.
    // The surface may keep the segment's memory until the presenter goes,
    // which must be before the surface does.
    // Now: returns once the server has read the surface. AtSettle: the
    // server reads it on its own time, and Settle() waits for that (as
    // Present and the presenter's end do first).
    enum class TReadWait { Now, AtSettle };
    void Present(TSurface& surface, const std::vector<TSurfaceMoves::TMove>& moves, const std::vector<TRect>& areas,
        TReadWait wait = TReadWait::Now);
    void Settle();

private:
    struct TSharedImage;
    void Unshare();
    void PresentShared(TSurface& surface, const std::vector<TRect>& areas, TReadWait wait);
    void PresentPlain(const TSurface& surface, const std::vector<TRect>& areas);
    _XGC* Gc() const { return m_gc.get().Gc; }

    _XDisplay* m_display;
    TWindowHandle m_window;
    TX11Gc m_gc;
    bool m_trySharedMemory;
    std::unique_ptr<TSharedImage> m_shared;
    TSurface* m_sharing { nullptr }; // the surface in the segment's memory
    std::vector<TSurface::TPiece> m_pieces; // of one area
    std::vector<TSurfaceMoves::TMove> m_joined;
    TSurface m_plain; // one area, for plain requests
    int m_completion { 0 }; // the ShmCompletion event's type on this display
    bool m_reading { false }; // the server may still read the segment
};

// Moves that each stay within their own columns commute when their columns
// differ, so side by side ones of the same rows and distance can go as one
// wider move: fewer requests, and longer rows for the server to copy. Moves
// of any other shape come back as they are. Fills joined, which keeps its
// storage, and gives it.
const std::vector<TSurfaceMoves::TMove>& JoinColumnMoves(
    const std::vector<TSurfaceMoves::TMove>& moves, std::vector<TSurfaceMoves::TMove>& joined);

} // namespace Tarvex
