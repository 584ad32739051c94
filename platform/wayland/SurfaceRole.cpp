/*
 * Gives a surface the role that lets it cover an output, and starts the exchange that yields its
 * size.
 */
#include "platform/wayland/SurfaceRole.h"

#include "platform/wayland/Display.h"
#include "platform/wayland/LayerSurface.h"
#include "platform/wayland/ToplevelSurface.h"

#include <stdexcept>

namespace Tarvex {

void RequireSurfaceRole(const TWaylandDisplay& display)
{
    // One shell is enough; only with both missing is there no way to cover an output.
    if (display.LayerShell() == nullptr && display.WmBase() == nullptr)
        throw std::runtime_error("tarvex: the Wayland compositor has neither layer shell (zwlr_layer_shell_v1) nor "
                                 "desktop shell (xdg_wm_base) to cover the outputs with; tarvex --x11 draws through "
                                 "Xwayland");
}

std::unique_ptr<TWaylandSurfaceRole> MakeSurfaceRole(TWaylandDisplay& display, wl_surface* surface,
    const TWaylandOutput& output, const std::string& title, TWaylandSurfaceRoleEvents& events)
{
    // Checked again here, so that the else branch below can rely on a desktop shell.
    RequireSurfaceRole(display);
    std::unique_ptr<TWaylandSurfaceRole> role;
    if (display.LayerShell() != nullptr)
        role = std::make_unique<TWaylandLayerSurface>(display.LayerShell(), surface, output, events);
    else
        role = std::make_unique<TWaylandToplevelSurface>(display.WmBase(), surface, output, title, events);
    // The first commit carries no buffer: the compositor answers with the size.
    wl_surface_commit(surface);
    return role;
}

TSize ConfiguredSize(std::uint32_t width, std::uint32_t height, TSize output)
{
    // Width and height are settled apart: 0 by 1080 on an output of 1920 by 1200 gives 1920 by
    // 1080.
    return TSize { width != 0 ? static_cast<int>(width) : output.Width,
        height != 0 ? static_cast<int>(height) : output.Height };
}

} // namespace Tarvex
