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
    m_stale.Add(TRect { 0, 0, m_width, m_height });
}

void TWaylandSharedBuffer::Released(void* data, wl_buffer*)
{
    static_cast<TWaylandSharedBuffer*>(data)->m_busy = false;
}

void TWaylandSharedBuffer::Stale(const TRect& area)
{
    const TRect inside = Intersect(area, TRect { 0, 0, m_width, m_height });
    if (inside.Width() > 0 && inside.Height() > 0)
        m_stale.Add(inside);
}

void TWaylandSharedBuffer::Refresh(const TSurface& source, TPoint origin)
{
    auto* pixels = static_cast<std::uint32_t*>(m_memory.get().Address);
    const TRect picture = source.Bounds();
    const TRect covered { picture.Left - origin.X, picture.Top - origin.Y, picture.Right - origin.X,
        picture.Bottom - origin.Y };
    m_stale.Take(m_copies);
    // Row by row across all the areas, not area by area: most are narrow
    // and tall (scrolled columns), and rows taken in order let the memory
    // keep up (docs/wayland.md).
    int top = m_copies.empty() ? 0 : m_copies.front().Top;
    int bottom = top;
    for (const TRect& stale : m_copies) {
        top = std::min(top, stale.Top);
        bottom = std::max(bottom, stale.Bottom);
    }
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
        const bool drawn = y >= covered.Top && y < covered.Bottom;
        const std::uint32_t* from = drawn ? source.Row(y + origin.Y) + origin.X : nullptr;
        for (const TRect& stale : m_copies) {
            if (y < stale.Top || y >= stale.Bottom)
                continue;
            // Beyond the surface (an output the picture has not grown to
            // yet) lies black.
            const int left = drawn ? std::max(stale.Left, covered.Left) : stale.Right;
            const int right = drawn ? std::min(stale.Right, covered.Right) : stale.Right;
            if (left >= right) {
                std::fill(row + stale.Left, row + stale.Right, Opaque);
                continue;
            }
            std::fill(row + stale.Left, row + left, Opaque);
            std::transform(
                from + left, from + right, row + left, [](std::uint32_t pixel) { return pixel | Opaque; });
            std::fill(row + right, row + stale.Right, Opaque);
        }
    }
    m_busy = true;
}

} // namespace Tarvex
