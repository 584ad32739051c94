#pragma once

#include "platform/wayland/Proxies.h"
#include "platform/wayland/SurfaceRole.h"

namespace Tarvex {

// A surface's role on a compositor with layer shell: over everything on its
// output, anchored to every edge, over panels too (no exclusive zone),
// holding the keyboard.
class TWaylandLayerSurface final : public TWaylandSurfaceRole {
public:
    TWaylandLayerSurface(zwlr_layer_shell_v1* shell, wl_surface* surface, const TWaylandOutput& output,
        TWaylandSurfaceRoleEvents& events);

    void AcknowledgeConfigure(std::uint32_t serial) override;
    void Retitle(const std::string&) override { }

private:
    static const zwlr_layer_surface_v1_listener Listener;

    TWaylandSurfaceRoleEvents& m_events;
    TLayerSurface m_layer;
};

} // namespace Tarvex
