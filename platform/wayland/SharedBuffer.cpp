#include "platform/wayland/SharedBuffer.h"

#include "platform/core/posix/FileDescriptor.h"
#include "platform/gfx/RowCopy.h"
#include "platform/gfx/Surface.h"

#include <algorithm>
#include <cstring>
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

// Four pixels at a time: a copy pixel by pixel took several times as long
// as the plain copy it replaced.
void CopyOpaque(std::uint32_t* to, const std::uint32_t* from, int count)
{
    using TFour = std::uint32_t __attribute__((vector_size(16)));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        TFour four;
        std::memcpy(&four, from + i, sizeof four);
        four |= Opaque;
        std::memcpy(to + i, &four, sizeof four);
    }
    for (; i < count; ++i)
        to[i] = from[i] | Opaque;
}

// Rows a refresh takes at a time across every area it copies: the rows of
// a block, some hundreds of kilobytes, stay in the cache meanwhile.
constexpr int BlockRows = 32;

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

void TWaylandSharedBuffer::Refresh(TSurface& source, TPoint origin)
{
    auto* pixels = static_cast<std::uint32_t*>(m_memory.get().Address);
    const auto rowAt = [pixels, this](
                           int y) { return pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width); };
    const TRect covered = Offset(source.Bounds(), -origin.X, -origin.Y);
    m_stale.Take(m_copies);
    m_pieces.clear();
    int top = m_height;
    int bottom = 0;
    for (const TRect& stale : m_copies) {
        // Beyond the surface (an output the picture has not grown to yet)
        // lies black.
        for (int y = stale.Top; y < stale.Bottom; ++y) {
            const bool drawn = y >= covered.Top && y < covered.Bottom;
            const int left = drawn ? std::clamp(covered.Left, stale.Left, stale.Right) : stale.Right;
            const int right = drawn ? std::clamp(covered.Right, left, stale.Right) : stale.Right;
            std::fill(rowAt(y) + stale.Left, rowAt(y) + left, Opaque);
            std::fill(rowAt(y) + right, rowAt(y) + stale.Right, Opaque);
        }
        const TRect inside = Intersect(stale, covered);
        if (inside.IsEmpty())
            continue;
        top = std::min(top, inside.Top);
        bottom = std::max(bottom, inside.Bottom);
        source.Pieces(Offset(inside, origin.X, origin.Y), m_found);
        for (const TSurface::TPiece& piece : m_found)
            m_pieces.push_back(TSurface::TPiece { Offset(piece.Area, -origin.X, -origin.Y), piece.Row });
    }
    // A block of rows at a time across all the pieces, not area by area:
    // most are narrow and tall (scrolled columns), and rows taken near each
    // other let the memory keep up (docs/wayland.md).
    for (int blockTop = top; blockTop < bottom; blockTop += BlockRows) {
        const int blockBottom = std::min(bottom, blockTop + BlockRows);
        for (const TSurface::TPiece& piece : m_pieces) {
            const int end = std::min(piece.Area.Bottom, blockBottom);
            for (int y = std::max(piece.Area.Top, blockTop); y < end; ++y) {
                const std::uint32_t* from = source.StoredRow(piece.Row + (y - piece.Area.Top)) + origin.X;
                // Rows of a column lie a stride apart, too far for the
                // processor to fetch them ahead by itself.
                if (y + Detail::PrefetchRows < piece.Area.Bottom) {
                    __builtin_prefetch(from + piece.Area.Left + Detail::PrefetchRows * source.Stride());
                    __builtin_prefetch(rowAt(y + Detail::PrefetchRows) + piece.Area.Left, 1);
                }
                CopyOpaque(rowAt(y) + piece.Area.Left, from + piece.Area.Left, piece.Area.Width());
            }
        }
    }
    m_busy = true;
}

} // namespace Tarvex
