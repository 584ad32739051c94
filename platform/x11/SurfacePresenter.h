#pragma once

#include "platform/core/WindowHandle.h"
#include "platform/gfx/Rect.h"

#include <memory>
#include <vector>

struct _XDisplay;

namespace Tarvex {

class TSurface;

// Puts areas of a surface on an X window: through a shared-memory image
// (MIT-SHM) when the display offers one, so that the server reads the
// pixels from memory rather than from the connection; else with plain image
// requests. The pixels are 0x00RRGGBB, as a 24-bit true-colour visual with
// 32-bit pixels has them.
class TX11SurfacePresenter {
public:
    TX11SurfacePresenter(_XDisplay* display, TWindowHandle window, bool sharedMemory);
    ~TX11SurfacePresenter();
    TX11SurfacePresenter(const TX11SurfacePresenter&) = delete;
    TX11SurfacePresenter& operator=(const TX11SurfacePresenter&) = delete;

    // Areas outside the surface are clipped to it.
    void Present(const TSurface& surface, const std::vector<TRect>& areas);
    bool UsesSharedMemory() const { return m_shared != nullptr; }

private:
    struct TSharedImage;
    void PresentShared(const TSurface& surface, const std::vector<TRect>& areas);
    void PresentPlain(const TSurface& surface, const std::vector<TRect>& areas);

    _XDisplay* m_display;
    TWindowHandle m_window;
    void* m_gc { nullptr };
    bool m_trySharedMemory;
    std::unique_ptr<TSharedImage> m_shared;
};

} // namespace Tarvex
