#pragma once

#include "platform/core/UniqueHandle.h"
#include "platform/gfx/BandRegion.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Surface.h"
#include "platform/wayland/Proxies.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tarvex {

namespace SharedBufferDetail {
struct TMapping {
    void* Address { nullptr };
    std::size_t Size { 0 };
    friend bool operator==(const TMapping& a, const TMapping& b) { return a.Address == b.Address; }
};
void Unmap(TMapping mapping);
}

// One picture the compositor reads from memory shared with it: 32-bit
// pixels, the surfaces' 0x00RRGGBB with the unused top byte set. Held from
// the commit that shows it until the compositor releases it, and never
// drawn into meanwhile. What changed on the picture since this buffer was last brought
// up to date is kept with it, so that it is made current by copying only that.
class TWaylandSharedBuffer {
public:
    // Throws when the system gives no memory to share.
    TWaylandSharedBuffer(wl_shm* shm, int width, int height);
    TWaylandSharedBuffer(const TWaylandSharedBuffer&) = delete;
    TWaylandSharedBuffer& operator=(const TWaylandSharedBuffer&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Busy() const { return m_busy; }
    wl_buffer* Get() const { return m_buffer.get(); }
    // The pixels as the compositor reads them, Width() to a row.
    const std::uint32_t* Pixels() const { return static_cast<const std::uint32_t*>(m_memory.get().Address); }

    // An area of the picture (in this buffer's coordinates) changed.
    void Stale(const TRect& area);
    // Copies what is stale from source, whose (origin) is this buffer's
    // top-left, through its turned columns (which settles its top rows),
    // and marks the buffer held: the caller attaches and commits it.
    void Refresh(TSurface& source, TPoint origin);

private:
    static void Released(void* data, wl_buffer* buffer);

    int m_width;
    int m_height;
    TUniqueHandle<SharedBufferDetail::TMapping, &SharedBufferDetail::Unmap> m_memory;
    TWlBuffer m_buffer;
    bool m_busy { false };
    // In bands, so that the areas of the frames this buffer missed, which
    // overlap (a scrolled column is the whole height in each), are copied
    // once. Nothing is drawn in a new buffer: all of it is stale.
    TBandRegion m_stale { m_width };
    std::vector<TRect> m_copies; // what a refresh copies, its storage kept
    // Where the rows of those areas lie in the source, in this buffer's
    // coordinates; and one area's, as the source gives them.
    std::vector<TSurface::TPiece> m_pieces;
    std::vector<TSurface::TPiece> m_found;
};

} // namespace Tarvex
