#include "platform/wayland/SurfacePresenter.h"

#include "platform/gfx/Surface.h"
#include "platform/wayland/Display.h"
#include "platform/wayland/Output.h"

#include <stdexcept>
#include <utility>

namespace Tarvex {

namespace {

TWaylandSurfacePresenter* Self(void* data) { return static_cast<TWaylandSurfacePresenter*>(data); }

constexpr std::uint32_t AllEdges = ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM
    | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;

} // namespace

const zwlr_layer_surface_v1_listener TWaylandSurfacePresenter::LayerListener {
    .configure = [](void* data, zwlr_layer_surface_v1*, std::uint32_t serial, std::uint32_t width,
                     std::uint32_t height) { Self(data)->Configure(serial, width, height); },
    .closed = [](void* data, zwlr_layer_surface_v1*) { Self(data)->m_closed = true; },
};

TWaylandSurfacePresenter::TWaylandSurfacePresenter(TWaylandDisplay& display, const TWaylandOutput& output, TRect part)
    : m_display(display)
    , m_outputName(output.GlobalName())
    , m_part(part)
    , m_scale(display.Scale())
    , m_logicalSize { output.Bounds().Width(), output.Bounds().Height() }
    , m_surface(wl_compositor_create_surface(display.Compositor()))
{
    if (display.LayerShell() == nullptr)
        throw std::runtime_error("tarvex: the Wayland compositor has no layer shell (zwlr_layer_shell_v1) to "
                                 "cover the outputs with.");
    // The display chose a scale it can show: a whole one through buffer
    // scale, any other through a viewport.
    if (m_scale % WaylandScaleUnit == 0 && m_scale != WaylandScaleUnit)
        wl_surface_set_buffer_scale(m_surface.get(), m_scale / WaylandScaleUnit);
    else if (m_scale != WaylandScaleUnit && display.Viewporter() != nullptr)
        m_viewport.reset(wp_viewporter_get_viewport(display.Viewporter(), m_surface.get()));
    m_layer.reset(zwlr_layer_shell_v1_get_layer_surface(
        display.LayerShell(), m_surface.get(), output.Get(), ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "screensaver"));
    zwlr_layer_surface_v1_add_listener(m_layer.get(), &LayerListener, this);
    zwlr_layer_surface_v1_set_anchor(m_layer.get(), AllEdges);
    zwlr_layer_surface_v1_set_exclusive_zone(m_layer.get(), -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        m_layer.get(), ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
    // The first commit carries no buffer: the compositor answers with the size.
    wl_surface_commit(m_surface.get());
}

void TWaylandSurfacePresenter::Configure(std::uint32_t serial, std::uint32_t width, std::uint32_t height)
{
    m_toAcknowledge = serial;
    if (width != 0)
        m_logicalSize.Width = static_cast<int>(width);
    if (height != 0)
        m_logicalSize.Height = static_cast<int>(height);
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
    for (const std::unique_ptr<TWaylandSharedBuffer>& buffer : m_buffers) {
        if (buffer)
            buffer->Stale(area);
    }
}

bool TWaylandSurfacePresenter::Present(const TSurface& surface)
{
    if (m_closed || m_size.Width <= 0 || m_size.Height <= 0)
        return false;
    if (m_damage.empty() && !m_toAcknowledge)
        return true;
    TWaylandSharedBuffer* free = nullptr;
    for (std::unique_ptr<TWaylandSharedBuffer>& buffer : m_buffers) {
        if (!buffer)
            buffer = std::make_unique<TWaylandSharedBuffer>(m_display.Shm(), m_size.Width, m_size.Height);
        if (!buffer->Busy()) {
            free = buffer.get();
            break;
        }
    }
    if (free == nullptr)
        return false;
    free->Refresh(surface, TPoint { m_part.Left, m_part.Top });
    if (m_toAcknowledge)
        zwlr_layer_surface_v1_ack_configure(m_layer.get(), *std::exchange(m_toAcknowledge, std::nullopt));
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
