#pragma once

#include "platform/gfx/Rect.h"
#include "platform/wayland/Output.h"
#include "platform/wayland/Proxies.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Tarvex {

// Told of an output whose global the compositor removed, before the output
// is released: what shows on it goes first.
class TWaylandOutputWatcher {
public:
    virtual void OutputRemoved(std::uint32_t globalName) = 0;

protected:
    ~TWaylandOutputWatcher() = default;
};

// The program's connection to the compositor $WAYLAND_DISPLAY names, the
// globals the rain needs, bound at start, and the outputs with their places
// in the layout, followed as they come, change and go. The picture's scale
// is chosen once at start, from the outputs then, as the density of the
// cells is read once.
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
    // Null on a compositor without viewports.
    wp_viewporter* Viewporter() const { return m_viewporter.get(); }
    // The seat's global to bind, or 0 (with version 0) when there is none.
    std::uint32_t SeatName() const { return m_seatName; }
    std::uint32_t SeatVersion() const { return m_seatVersion; }

    void Watch(TWaylandOutputWatcher* watcher) { m_watcher = watcher; }
    // Whether an output came, changed or went since the last call.
    bool TakeOutputsChanged() { return std::exchange(m_outputsChanged, false); }

    // Keeps what is let go of amid the dispatch of events until that is
    // over (ReleaseRetired): libwayland 1.21 leaks an object destroyed
    // while an event read already names it (validate_closure_objects
    // forgets it without its reference), as a surface's keyboard leave
    // after the key that closed the saver.
    void Retire(std::shared_ptr<void> held) { m_retired.push_back(std::move(held)); }
    // Between dispatches, with no event queued.
    void ReleaseRetired() { m_retired.clear(); }

    const std::vector<std::unique_ptr<TWaylandOutput>>& Outputs() const { return m_outputs; }
    // The rectangle round every output that is ready, in the layout's
    // logical coordinates; a compositor with no output gives one of its own
    // size, 1x1.
    TRect Layout() const;
    // The picture's scale in 120ths (OutputScale.h), and the layout at it,
    // in the picture's device pixels.
    int Scale() const { return m_scale; }
    TRect DeviceLayout() const { return ScaleRect(Layout(), m_scale); }

private:
    static const wl_registry_listener RegistryListener;
    void Global(wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version);
    void GlobalRemoved(std::uint32_t name);
    int ChooseScale() const;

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
    TViewporter m_viewporter;
    bool m_fractionalScaling { false }; // wp_fractional_scale_manager_v1 is offered
    std::uint32_t m_seatName { 0 };
    std::uint32_t m_seatVersion { 0 };
    std::vector<std::unique_ptr<TWaylandOutput>> m_outputs;
    bool m_outputsChanged { false };
    TWaylandOutputWatcher* m_watcher { nullptr };
    int m_scale { WaylandScaleUnit };
    std::vector<std::shared_ptr<void>> m_retired; // goes first, while the connection is there
};

} // namespace Tarvex
