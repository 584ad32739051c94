/*
 * Makes a surface an overlay of one output through the layer shell, and hands the compositor's
 * configure and close events on to the role's events object. The constructor sends the setup
 * requests but commits nothing.
 */
#include "platform/wayland/LayerSurface.h"

#include "platform/wayland/Output.h"

namespace Tarvex {

namespace {

TWaylandSurfaceRoleEvents& EventsOf(void* data) { return *static_cast<TWaylandSurfaceRoleEvents*>(data); }

constexpr std::uint32_t AllEdges = ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM
    | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;

} // namespace

const zwlr_layer_surface_v1_listener TWaylandLayerSurface::Listener {
    .configure = [](void* data, zwlr_layer_surface_v1*, std::uint32_t serial, std::uint32_t width,
                     std::uint32_t height) { EventsOf(data).RoleConfigured(serial, width, height); },
    .closed = [](void* data, zwlr_layer_surface_v1*) { EventsOf(data).RoleClosed(); },
};

TWaylandLayerSurface::TWaylandLayerSurface(
    zwlr_layer_shell_v1* shell, wl_surface* surface, const TWaylandOutput& output, TWaylandSurfaceRoleEvents& events)
    : m_events(events)
    , m_layer(zwlr_layer_shell_v1_get_layer_surface(
          shell, surface, output.Get(), ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "screensaver"))
{
    // The listener's data is the events object, not this one: EventsOf casts it back to exactly
    // that type, and it must outlive the layer surface.
    zwlr_layer_surface_v1_add_listener(m_layer.get(), &Listener, &m_events);
    // With opposite edges anchored no size need be set; the compositor picks it and tells it in
    // configure.
    zwlr_layer_surface_v1_set_anchor(m_layer.get(), AllEdges);
    zwlr_layer_surface_v1_set_exclusive_zone(m_layer.get(), -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        m_layer.get(), ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
}

void TWaylandLayerSurface::AcknowledgeConfigure(std::uint32_t serial)
{
    zwlr_layer_surface_v1_ack_configure(m_layer.get(), serial);
}

} // namespace Tarvex
