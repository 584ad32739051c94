#pragma once

#include "platform/gfx/Rect.h"
#include "platform/wayland/Output.h"
#include "platform/wayland/Proxies.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tarvex {

// The program's connection to the compositor $WAYLAND_DISPLAY names, the
// globals the rain needs, bound once at start, and the outputs with their
// places in the layout as they were then.
class TWaylandDisplay {
public:
    // Throws when there is no compositor to connect to, or it lacks what
    // every picture needs (a compositor and shared memory).
    TWaylandDisplay();
    TWaylandDisplay(const TWaylandDisplay&) = delete;
    TWaylandDisplay& operator=(const TWaylandDisplay&) = delete;

    wl_display* Get() const { return m_display.get(); }
    int Fd() const { return wl_display_get_fd(m_display.get()); }
    wl_registry* Registry() const { return m_registry.get(); }
    wl_compositor* Compositor() const { return m_compositor.get(); }
    wl_shm* Shm() const { return m_shm.get(); }
    // Null on a compositor without layer shell.
    zwlr_layer_shell_v1* LayerShell() const { return m_layerShell.get(); }
    // The desktop shell, bound only on a compositor without layer shell:
    // its full-screen windows are the rain's surfaces there. Null otherwise.
    xdg_wm_base* WmBase() const { return m_wmBase.get(); }
    // The seat's global to bind, or 0 (with version 0) when there is none.
    std::uint32_t SeatName() const { return m_seatName; }
    std::uint32_t SeatVersion() const { return m_seatVersion; }

    const std::vector<std::unique_ptr<TWaylandOutput>>& Outputs() const { return m_outputs; }
    // The rectangle round every output, in the layout's coordinates; a
    // compositor with no output gives one of its own size, 1x1.
    TRect Layout() const;

private:
    static const wl_registry_listener RegistryListener;
    void Global(wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version);

    TWlDisplay m_display;
    // Every proxy below goes before the connection does.
    TWlRegistry m_registry;
    TWlCompositor m_compositor;
    TWlShm m_shm;
    TLayerShell m_layerShell;
    TXdgOutputManager m_outputManager;
    TXdgWmBase m_wmBase;
    std::uint32_t m_wmBaseName { 0 };
    std::uint32_t m_wmBaseVersion { 0 };
    std::uint32_t m_seatName { 0 };
    std::uint32_t m_seatVersion { 0 };
    std::vector<std::unique_ptr<TWaylandOutput>> m_outputs;
};

} // namespace Tarvex
