/*
 * Connects to the compositor, binds the globals the program uses and keeps the list of outputs.
 * The constructor makes two roundtrips: the first brings the globals to Global through
 * RegistryListener, the second what the outputs say of themselves, from which ChooseScale picks
 * the scale once. Later arrivals and removals come through the same listener while events are
 * dispatched. They edit m_outputs and raise m_outputsChanged, which the form host takes up after
 * the dispatch.
 */
#include "platform/wayland/Display.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Tarvex {

namespace {

// The versions this program speaks: buffer scale (3) and damage in buffer
// coordinates (4), the outputs' scale and done (2), names (4) and release
// (3), xdg-output names (2) and no done of its own (3), a destroy for the
// layer shell (3) and on-demand keyboards it does not ask for (4).
constexpr std::uint32_t SpokenCompositorVersion = 4;
constexpr std::uint32_t SpokenOutputVersion = 4;
constexpr std::uint32_t SpokenSeatVersion = 5;
constexpr std::uint32_t SpokenLayerShellVersion = 4;
constexpr std::uint32_t SpokenOutputManagerVersion = 3;
constexpr std::uint32_t SpokenWmBaseVersion = 1;

// A client that does not answer the shell's pings is taken for hung.
const xdg_wm_base_listener WmBaseListener {
    .ping = [](void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); },
};

// Binds at the lower of the two versions: asking for more than the compositor offers is a protocol
// error, and taking more than is spoken could bring events the listeners have no handler for. An
// offer of 6 with 4 spoken binds 4, an offer of 3 binds 3.
template <class TProxy>
TProxy* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t offered,
    std::uint32_t spoken)
{
    return static_cast<TProxy*>(wl_registry_bind(registry, name, &interface, std::min(offered, spoken)));
}

} // namespace

// libwayland hands back the data pointer given with the listener, here the display. As a static
// member the table can name the private Global and GlobalRemoved.
const wl_registry_listener TWaylandDisplay::RegistryListener {
    .global =
        [](void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
            static_cast<TWaylandDisplay*>(data)->Global(registry, name, interface, version);
        },
    .global_remove = [](void* data, wl_registry*,
                         std::uint32_t name) { static_cast<TWaylandDisplay*>(data)->GlobalRemoved(name); },
};

TWaylandDisplay::TWaylandDisplay()
    : m_display(wl_display_connect(nullptr))
{
    if (!m_display)
        throw std::runtime_error("tarvex: cannot connect to the Wayland compositor ($WAYLAND_DISPLAY).");
    m_registry.reset(wl_display_get_registry(m_display.get()));
    // The listener keeps this address for the life of the registry, so the display must stay where
    // it was made; copying is deleted for that.
    wl_registry_add_listener(m_registry.get(), &RegistryListener, this);
    // The globals, then what the outputs say of themselves.
    if (wl_display_roundtrip(m_display.get()) < 0)
        throw std::runtime_error("tarvex: the Wayland compositor closed the connection.");
    // Without the layer shell, viewporter or seat the constructor goes on; these two are required.
    if (!m_compositor || !m_shm)
        throw std::runtime_error("tarvex: the Wayland compositor offers no surfaces in shared memory.");
    // Globals arrive in no promised order, so whether a layer shell exists is known only after the
    // roundtrip. Global therefore just notes the desktop shell's name and version, and the binding
    // waits until here.
    if (!m_layerShell && m_wmBaseName != 0) {
        m_wmBase.reset(Bind<xdg_wm_base>(
            m_registry.get(), m_wmBaseName, xdg_wm_base_interface, m_wmBaseVersion, SpokenWmBaseVersion));
        xdg_wm_base_add_listener(m_wmBase.get(), &WmBaseListener, nullptr);
    }
    for (const std::unique_ptr<TWaylandOutput>& output : m_outputs)
        output->Describe(m_outputManager.get());
    if (wl_display_roundtrip(m_display.get()) < 0)
        throw std::runtime_error("tarvex: the Wayland compositor closed the connection.");
    // Needs the second roundtrip behind it, since ChooseScale skips outputs that are not ready.
    m_scale = ChooseScale();
    // The outputs found at start are no change; without this the first TakeOutputsChanged could
    // report them.
    m_outputsChanged = false;
}

// Runs for the globals there at start and for those announced later. Except for outputs, the first
// global of a kind is kept: a second one fails its condition and falls through the chain unused.
// An interface not named here is ignored.
void TWaylandDisplay::Global(wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    const auto is = [interface](const wl_interface& known) { return std::strcmp(interface, known.name) == 0; };
    if (is(wl_compositor_interface) && !m_compositor)
        m_compositor.reset(
            Bind<wl_compositor>(registry, name, wl_compositor_interface, version, SpokenCompositorVersion));
    else if (is(wl_shm_interface) && !m_shm)
        m_shm.reset(Bind<wl_shm>(registry, name, wl_shm_interface, version, 1));
    else if (is(zwlr_layer_shell_v1_interface) && !m_layerShell)
        m_layerShell.reset(
            Bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface, version, SpokenLayerShellVersion));
    else if (is(zxdg_output_manager_v1_interface) && !m_outputManager)
        m_outputManager.reset(Bind<zxdg_output_manager_v1>(
            registry, name, zxdg_output_manager_v1_interface, version, SpokenOutputManagerVersion));
    else if (is(xdg_wm_base_interface) && m_wmBaseName == 0) {
        m_wmBaseName = name;
        m_wmBaseVersion = version;
    } else if (is(wp_viewporter_interface) && !m_viewporter)
        m_viewporter.reset(Bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1));
    else if (is(wp_fractional_scale_manager_v1_interface))
        m_fractionalScaling = true;
    else if (is(wl_seat_interface) && m_seatName == 0) {
        m_seatName = name;
        // Capped here because the seat is bound elsewhere, from this name and version: an offer of
        // 8 is kept as 5.
        m_seatVersion = std::min(version, SpokenSeatVersion);
    } else if (is(wl_output_interface)) {
        // The callback raises a flag and does nothing else, so surfaces are not rearranged while
        // events are still being dispatched.
        m_outputs.push_back(std::make_unique<TWaylandOutput>(
            Bind<wl_output>(registry, name, wl_output_interface, version, SpokenOutputVersion), name,
            [this] { m_outputsChanged = true; }));
        // One that comes later is described at once; those there at start
        // once the manager is surely bound.
        if (m_outputManager)
            m_outputs.back()->Describe(m_outputManager.get());
    }
}

// The compositor reports every removed global here by its number alone, so a name that matches no
// output is ignored.
void TWaylandDisplay::GlobalRemoved(std::uint32_t name)
{
    const auto gone = std::find_if(m_outputs.begin(), m_outputs.end(),
        [name](const std::unique_ptr<TWaylandOutput>& output) { return output->GlobalName() == name; });
    if (gone == m_outputs.end())
        return;
    // The watcher is told while the output is still in the list, so its surfaces can be let go
    // before the erase destroys the output.
    if (m_watcher != nullptr)
        m_watcher->OutputRemoved(name);
    m_outputs.erase(gone);
    m_outputsChanged = true;
}

// Fractional scales need a viewport to show a buffer at them; whole ones
// need buffer scale (wl_compositor 3) or a viewport.
int TWaylandDisplay::ChooseScale() const
{
    std::vector<TWaylandOutputScale> scales;
    for (const std::unique_ptr<TWaylandOutput>& output : m_outputs) {
        // An output that has not finished describing itself, or has no area, has no say in the
        // scale.
        if (output->Ready() && !output->Bounds().IsEmpty())
            scales.push_back(output->Scale());
    }
    const int scale = PictureScale(scales, m_fractionalScaling && m_viewporter);
    const bool bufferScale = wl_compositor_get_version(m_compositor.get()) >= WL_SURFACE_SET_BUFFER_SCALE_SINCE_VERSION;
    // Scales are in 120ths: 150 (1.25) leaves a remainder of 30 and needs the viewporter, while
    // 240 (2) leaves none and can go by buffer scale. With neither means at hand the picture is
    // drawn at scale 1.
    if (scale % WaylandScaleUnit != 0 || !bufferScale)
        return m_viewporter ? scale : WaylandScaleUnit;
    return scale;
}

TRect TWaylandDisplay::Layout() const
{
    std::vector<TRect> bounds;
    for (const std::unique_ptr<TWaylandOutput>& output : m_outputs) {
        if (output->Ready())
            bounds.push_back(output->Bounds());
    }
    return LayoutBounds(bounds);
}

} // namespace Tarvex
