/*
 * Gives a wl_surface the role of a full-screen desktop window and passes the compositor's wishes
 * on to the role's events. A toplevel configure only stores a size; the surface configure after it
 * reports that size with a serial, which AcknowledgeConfigure sends back. Both listeners carry
 * this object's address as their data, so it must not move while the proxies live.
 */
#include "platform/wayland/ToplevelSurface.h"

#include "platform/wayland/Output.h"

namespace Tarvex {

namespace {

TWaylandToplevelSurface* Self(void* data) { return static_cast<TWaylandToplevelSurface*>(data); }

} // namespace

const xdg_surface_listener TWaylandToplevelSurface::SurfaceListener {
    .configure =
        [](void* data, xdg_surface*, std::uint32_t serial) {
            TWaylandToplevelSurface& self = *Self(data);
            // The stored size is kept, so a surface configure with no new toplevel configure
            // before it reports the last one again.
            self.m_events.RoleConfigured(serial, self.m_width, self.m_height);
        },
};

const xdg_toplevel_listener TWaylandToplevelSurface::ToplevelListener {
    .configure =
        [](void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array*) {
            // Zero means the compositor leaves the size to the client. Negatives become zero
            // before the cast, which would turn -1 into 4294967295.
            Self(data)->m_width = width > 0 ? static_cast<std::uint32_t>(width) : 0;
            Self(data)->m_height = height > 0 ? static_cast<std::uint32_t>(height) : 0;
        },
    .close = [](void* data, xdg_toplevel*) { Self(data)->m_events.RoleCloseAsked(); },
    .configure_bounds = [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
    .wm_capabilities = [](void*, xdg_toplevel*, wl_array*) {},
};

TWaylandToplevelSurface::TWaylandToplevelSurface(xdg_wm_base* shell, wl_surface* surface, const TWaylandOutput& output,
    const std::string& title, TWaylandSurfaceRoleEvents& events)
    : m_events(events)
    , m_surface(xdg_wm_base_get_xdg_surface(shell, surface))
    , m_toplevel(xdg_surface_get_toplevel(m_surface.get()))
{
    xdg_surface_add_listener(m_surface.get(), &SurfaceListener, this);
    xdg_toplevel_add_listener(m_toplevel.get(), &ToplevelListener, this);
    xdg_toplevel_set_title(m_toplevel.get(), title.c_str());
    xdg_toplevel_set_app_id(m_toplevel.get(), ApplicationId);
    xdg_toplevel_set_fullscreen(m_toplevel.get(), output.Get());
}

void TWaylandToplevelSurface::AcknowledgeConfigure(std::uint32_t serial)
{
    xdg_surface_ack_configure(m_surface.get(), serial);
}

void TWaylandToplevelSurface::Retitle(const std::string& title)
{
    xdg_toplevel_set_title(m_toplevel.get(), title.c_str());
}

} // namespace Tarvex
