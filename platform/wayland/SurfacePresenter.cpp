/*
 * Keeps two records of a change to the form's surface: the damage to report at the next commit,
 * and in each buffer what that buffer has missed. A configure event fixes the size and discards
 * buffers of another; until the first one nothing can be shown. Presenting then brings a free
 * buffer up to date, acknowledges the pending configure and commits both together. While the
 * compositor holds every buffer, the changes wait and gather.
 */
#include "platform/wayland/SurfacePresenter.h"

#include "platform/gfx/Surface.h"
#include "platform/wayland/Display.h"

#include <utility>

namespace Tarvex {

TWaylandSurfacePresenter::TWaylandSurfacePresenter(
    TWaylandDisplay& display, const TWaylandOutput& output, TRect part, const std::string& title)
    : m_display(display)
    , m_outputName(output.GlobalName())
    , m_part(part)
    , m_scale(display.Scale())
    , m_logicalSize { output.Bounds().Width(), output.Bounds().Height() }
    , m_surface(wl_compositor_create_surface(display.Compositor()))
    , m_role(MakeSurfaceRole(display, m_surface.get(), output, title, *this))
{
    // The display chose a scale it can show: a whole one through buffer
    // scale, any other through a viewport.
    if (m_scale % WaylandScaleUnit == 0 && m_scale != WaylandScaleUnit)
        wl_surface_set_buffer_scale(m_surface.get(), m_scale / WaylandScaleUnit);
    else if (m_scale != WaylandScaleUnit && display.Viewporter() != nullptr)
        m_viewport.reset(wp_viewporter_get_viewport(display.Viewporter(), m_surface.get()));
}

void TWaylandSurfacePresenter::RoleConfigured(std::uint32_t serial, std::uint32_t width, std::uint32_t height)
{
    // A later configure overwrites a serial not yet acknowledged, since acknowledging the latest
    // is enough. A logical 1280 by 720 at scale 180 gives buffers of 1920 by 1080. If the size is
    // unchanged, buffers and damage are kept, but the serial still makes the next Present commit.
    m_toAcknowledge = serial;
    m_logicalSize = ConfiguredSize(width, height, m_logicalSize);
    const TSize size = ScaleSize(m_logicalSize, m_scale);
    m_sizeToShow = m_viewport.get() != nullptr;
    if (size == m_size)
        return;
    // Buffers of another size are of no more use, held or not: the
    // compositor keeps what it holds until the next commit.
    m_size = size;
    for (std::unique_ptr<TWaylandSharedBuffer>& buffer : m_buffers)
        buffer.reset();
    m_damage.assign(1, TRect { 0, 0, m_size.Width, m_size.Height });
}

void TWaylandSurfacePresenter::Move(TRect part)
{
    if (part == m_part)
        return;
    m_part = part;
    // Before the compositor's size, all of it is to be drawn anyway.
    if (m_size.Width > 0 && m_size.Height > 0)
        Stale(TRect { 0, 0, m_size.Width, m_size.Height });
}

TPoint TWaylandSurfacePresenter::ToForm(int x, int y) const
{
    return TPoint { ScaleCoordinate(x, m_scale) + m_part.Left, ScaleCoordinate(y, m_scale) + m_part.Top };
}

void TWaylandSurfacePresenter::Changed(const std::vector<TRect>& areas)
{
    for (const TRect& area : areas) {
        // With a part starting at 1920, a change from 1900 to 2000 is cut to 1920 to 2000 and
        // recorded as 0 to 80.
        const TRect inside = Intersect(area, m_part);
        if (inside.IsEmpty())
            continue;
        Stale(TRect { inside.Left - m_part.Left, inside.Top - m_part.Top, inside.Right - m_part.Left,
            inside.Bottom - m_part.Top });
    }
}

void TWaylandSurfacePresenter::Stale(const TRect& area)
{
    // A surface long without a free buffer damages the whole rectangle
    // round its changes rather than each of them.
    if (m_damage.size() < MostDamageAreas) {
        m_damage.push_back(area);
    } else {
        TRect all = area;
        for (const TRect& damaged : m_damage)
            all = Union(all, damaged);
        m_damage.assign(1, all);
    }
    // Buffers take the area itself, not the joined rectangle, so they copy no more than changed.
    for (const std::unique_ptr<TWaylandSharedBuffer>& buffer : m_buffers) {
        if (buffer)
            buffer->Stale(area);
    }
}

bool TWaylandSurfacePresenter::Present(TSurface& surface)
{
    if (m_closed || m_size.Width <= 0 || m_size.Height <= 0)
        return false;
    if (m_damage.empty() && !m_toAcknowledge)
        return true;
    TWaylandSharedBuffer* free = nullptr;
    for (std::unique_ptr<TWaylandSharedBuffer>& buffer : m_buffers) {
        // The second buffer is made only once the first is held.
        if (!buffer)
            buffer = std::make_unique<TWaylandSharedBuffer>(m_display.Shm(), m_size.Width, m_size.Height);
        if (!buffer->Busy()) {
            free = buffer.get();
            break;
        }
    }
    // Returning false leaves damage and serial in place for the next call.
    if (free == nullptr)
        return false;
    free->Refresh(surface, TPoint { m_part.Left, m_part.Top });
    // Acknowledgement, viewport size, buffer and damage all take effect with the one commit below,
    // so that size and pixels change together.
    if (m_toAcknowledge)
        m_role->AcknowledgeConfigure(*std::exchange(m_toAcknowledge, std::nullopt));
    if (std::exchange(m_sizeToShow, false))
        wp_viewport_set_destination(m_viewport.get(), m_logicalSize.Width, m_logicalSize.Height);
    wl_surface_attach(m_surface.get(), free->Get(), 0, 0);
    for (const TRect& area : m_damage)
        wl_surface_damage_buffer(m_surface.get(), area.Left, area.Top, area.Width(), area.Height());
    m_damage.clear();
    wl_surface_commit(m_surface.get());
    return true;
}

} // namespace Tarvex
