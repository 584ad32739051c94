#include "platform/wayland/SharedBuffer.h"

#include "platform/core/posix/FileDescriptor.h"
#include "platform/gfx/Surface.h"

#include <algorithm>
#include <stdexcept>
#include <sys/mman.h>

namespace Tarvex {

namespace SharedBufferDetail {
void Unmap(TMapping mapping) { munmap(mapping.Address, mapping.Size); }
}

namespace {

// Past this many areas one rectangle round them all is copied: a buffer the
// compositor held for many frames would otherwise collect every frame's.
constexpr std::size_t MostStaleAreas = 64;

// The byte XRGB8888 leaves unused is set all the same: weston 10's pixman
// renderer showed pixels whose fourth byte is 0 as black.
constexpr std::uint32_t Opaque = 0xff000000u;

} // namespace

TWaylandSharedBuffer::TWaylandSharedBuffer(wl_shm* shm, int width, int height)
    : m_width(std::max(1, width))
    , m_height(std::max(1, height))
{
    const int stride = m_width * 4;
    const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(m_height);
    // The descriptor is only needed until the compositor has its own.
    const TFileDescriptor file(memfd_create("tarvex-buffer", MFD_CLOEXEC));
    if (!file || ftruncate(file.get(), static_cast<off_t>(size)) != 0)
        throw std::runtime_error("The system gave no memory to share with the compositor.");
    void* address = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file.get(), 0);
    if (address == MAP_FAILED)
        throw std::runtime_error("The system gave no memory to share with the compositor.");
    m_memory.reset(SharedBufferDetail::TMapping { address, size });
    // The buffer keeps the pool's memory: the pool itself may go at once.
    const TWlShmPool pool(wl_shm_create_pool(shm, file.get(), static_cast<std::int32_t>(size)));
    m_buffer.reset(wl_shm_pool_create_buffer(pool.get(), 0, m_width, m_height, stride, WL_SHM_FORMAT_XRGB8888));
    static const wl_buffer_listener listener { .release = &TWaylandSharedBuffer::Released };
    wl_buffer_add_listener(m_buffer.get(), &listener, this);
}

void TWaylandSharedBuffer::Released(void* data, wl_buffer*)
{
    static_cast<TWaylandSharedBuffer*>(data)->m_busy = false;
}

void TWaylandSharedBuffer::Stale(const TRect& area)
{
    const TRect inside = Intersect(area, TRect { 0, 0, m_width, m_height });
    if (inside.Width() <= 0 || inside.Height() <= 0)
        return;
    if (m_stale.size() < MostStaleAreas) {
        m_stale.push_back(inside);
        return;
    }
    TRect all = inside;
    for (const TRect& stale : m_stale)
        all = Union(all, stale);
    m_stale.assign(1, all);
}

void TWaylandSharedBuffer::Refresh(const TSurface& source, TPoint origin)
{
    auto* pixels = static_cast<std::uint32_t*>(m_memory.get().Address);
    const TRect picture = source.Bounds();
    const TRect covered { picture.Left - origin.X, picture.Top - origin.Y, picture.Right - origin.X,
        picture.Bottom - origin.Y };
    for (const TRect& stale : m_stale) {
        // Beyond the surface (an output the picture has not grown to yet)
        // lies black.
        const TRect inside = Intersect(stale, covered);
        for (int y = stale.Top; y < stale.Bottom; ++y) {
            std::uint32_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
            if (inside != stale)
                std::fill(row + stale.Left, row + stale.Right, Opaque);
            if (y < inside.Top || y >= inside.Bottom || inside.Width() <= 0)
                continue;
            const std::uint32_t* from = source.Row(y + origin.Y) + origin.X;
            std::transform(from + inside.Left, from + inside.Right, row + inside.Left,
                [](std::uint32_t pixel) { return pixel | Opaque; });
        }
    }
    m_stale.clear();
    m_busy = true;
}

} // namespace Tarvex
