/*
 * Supplies the functions by which the owning handles give back their Wayland and xkbcommon
 * objects. Where the destroy or release request came with a later interface version, the object's
 * own version decides whether it is sent; the rest have one call each.
 */
#include "platform/wayland/Proxies.h"

#include <cstdint>

namespace Tarvex::WaylandProxyDetail {

namespace {

// The generated proxy types are opaque names for wl_proxy, hence the cast. A keyboard or pointer
// has the version of the seat it was made from.
template <class TProxy> bool Knows(TProxy* proxy, std::uint32_t since)
{
    return wl_proxy_get_version(reinterpret_cast<wl_proxy*>(proxy)) >= since;
}

// Frees the client's side only and sends nothing to the compositor.
template <class TProxy> void Forget(TProxy* proxy) { wl_proxy_destroy(reinterpret_cast<wl_proxy*>(proxy)); }

} // namespace

void ReleaseLayerShell(zwlr_layer_shell_v1* shell)
{
    // The generated destroy function sends the request whatever the version, and a request the
    // bound version lacks is a protocol error.
    if (Knows(shell, ZWLR_LAYER_SHELL_V1_DESTROY_SINCE_VERSION))
        zwlr_layer_shell_v1_destroy(shell);
    else
        Forget(shell);
}

void ReleaseSeat(wl_seat* seat)
{
    if (Knows(seat, WL_SEAT_RELEASE_SINCE_VERSION))
        wl_seat_release(seat);
    else
        wl_seat_destroy(seat);
}

void ReleaseKeyboard(wl_keyboard* keyboard)
{
    if (Knows(keyboard, WL_KEYBOARD_RELEASE_SINCE_VERSION))
        wl_keyboard_release(keyboard);
    else
        wl_keyboard_destroy(keyboard);
}

void ReleasePointer(wl_pointer* pointer)
{
    if (Knows(pointer, WL_POINTER_RELEASE_SINCE_VERSION))
        wl_pointer_release(pointer);
    else
        wl_pointer_destroy(pointer);
}

void ReleaseOutput(wl_output* output)
{
    if (Knows(output, WL_OUTPUT_RELEASE_SINCE_VERSION))
        wl_output_release(output);
    else
        wl_output_destroy(output);
}

// Closes the connection, so the handles of all objects made on it must be released first.
void ReleaseWlDisplay(wl_display* object) { wl_display_disconnect(object); }
void ReleaseWlRegistry(wl_registry* object) { wl_registry_destroy(object); }
void ReleaseWlCompositor(wl_compositor* object) { wl_compositor_destroy(object); }
void ReleaseWlShm(wl_shm* object) { wl_shm_destroy(object); }
// Buffers made from the pool stay usable after it is gone.
void ReleaseWlShmPool(wl_shm_pool* object) { wl_shm_pool_destroy(object); }
void ReleaseWlBuffer(wl_buffer* object) { wl_buffer_destroy(object); }
void ReleaseWlSurface(wl_surface* object) { wl_surface_destroy(object); }
void ReleaseZwlrLayerSurfaceV1(zwlr_layer_surface_v1* object) { zwlr_layer_surface_v1_destroy(object); }
void ReleaseZxdgOutputManagerV1(zxdg_output_manager_v1* object) { zxdg_output_manager_v1_destroy(object); }
void ReleaseZxdgOutputV1(zxdg_output_v1* object) { zxdg_output_v1_destroy(object); }
void ReleaseXdgWmBase(xdg_wm_base* object) { xdg_wm_base_destroy(object); }
// The toplevel must be destroyed before its xdg_surface, and the xdg_surface before the
// xdg_wm_base; the protocol treats another order as an error.
void ReleaseXdgSurface(xdg_surface* object) { xdg_surface_destroy(object); }
void ReleaseXdgToplevel(xdg_toplevel* object) { xdg_toplevel_destroy(object); }
void ReleaseWpViewporter(wp_viewporter* object) { wp_viewporter_destroy(object); }
void ReleaseWpViewport(wp_viewport* object) { wp_viewport_destroy(object); }
// These three only drop a reference: a state holds its keymap and a keymap its context, so their
// order is free.
void ReleaseXkbContext(xkb_context* object) { xkb_context_unref(object); }
void ReleaseXkbKeymap(xkb_keymap* object) { xkb_keymap_unref(object); }
void ReleaseXkbState(xkb_state* object) { xkb_state_unref(object); }

} // namespace Tarvex::WaylandProxyDetail
