#pragma once

#include "platform/wayland/Proxies.h"
#include "platform/wayland/SurfaceRole.h"

#include <cstdint>
#include <string>

namespace Tarvex {

// A surface's role on a compositor without layer shell: a window of the
// desktop shell, full screen on its output, which gets the keyboard as the
// compositor's focus gives it. Its title is the form's caption and its
// application the program, as on X.
class TWaylandToplevelSurface final : public TWaylandSurfaceRole {
public:
    static constexpr const char* ApplicationId = "tarvex";

    TWaylandToplevelSurface(xdg_wm_base* shell, wl_surface* surface, const TWaylandOutput& output,
        const std::string& title, TWaylandSurfaceRoleEvents& events);

    void AcknowledgeConfigure(std::uint32_t serial) override;
    void Retitle(const std::string& title) override;

private:
    static const xdg_surface_listener SurfaceListener;
    static const xdg_toplevel_listener ToplevelListener;

    TWaylandSurfaceRoleEvents& m_events;
    TXdgSurface m_surface;
    TXdgToplevel m_toplevel; // the surface's role: goes before it
    // What the window's configure said, told when the surface's configure
    // that ends it comes.
    std::uint32_t m_width { 0 };
    std::uint32_t m_height { 0 };
};

} // namespace Tarvex
