#pragma once

#include "platform/core/UniqueHandle.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"
// The layer shell names an argument "namespace", a word of C++; what it
// includes is in already.
#define namespace layer_namespace
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace

namespace Tarvex {

namespace WaylandProxyDetail {
// Objects whose destroy request came with a later version: older ones are
// only forgotten on this side, as the compositor never heard of the request.
void ReleaseLayerShell(zwlr_layer_shell_v1* shell);
void ReleaseSeat(wl_seat* seat);
void ReleaseKeyboard(wl_keyboard* keyboard);
void ReleasePointer(wl_pointer* pointer);
void ReleaseOutput(wl_output* output);
// The rest, as their interfaces' own destroy requests (which are the
// headers' inline functions, not to be named in the owners' types).
void ReleaseWlDisplay(wl_display* object);
void ReleaseWlRegistry(wl_registry* object);
void ReleaseWlCompositor(wl_compositor* object);
void ReleaseWlShm(wl_shm* object);
void ReleaseWlShmPool(wl_shm_pool* object);
void ReleaseWlBuffer(wl_buffer* object);
void ReleaseWlSurface(wl_surface* object);
void ReleaseZwlrLayerSurfaceV1(zwlr_layer_surface_v1* object);
void ReleaseZxdgOutputManagerV1(zxdg_output_manager_v1* object);
void ReleaseZxdgOutputV1(zxdg_output_v1* object);
void ReleaseXdgWmBase(xdg_wm_base* object);
void ReleaseXdgSurface(xdg_surface* object);
void ReleaseXdgToplevel(xdg_toplevel* object);
void ReleaseWpViewporter(wp_viewporter* object);
void ReleaseWpViewport(wp_viewport* object);
void ReleaseXkbContext(xkb_context* object);
void ReleaseXkbKeymap(xkb_keymap* object);
void ReleaseXkbState(xkb_state* object);
}

// The connection, and the objects this program asked the compositor for,
// each given back as its interface says.
using TWlDisplay = TUniqueHandle<wl_display*, &WaylandProxyDetail::ReleaseWlDisplay>;
using TWlRegistry = TUniqueHandle<wl_registry*, &WaylandProxyDetail::ReleaseWlRegistry>;
using TWlCompositor = TUniqueHandle<wl_compositor*, &WaylandProxyDetail::ReleaseWlCompositor>;
using TWlShm = TUniqueHandle<wl_shm*, &WaylandProxyDetail::ReleaseWlShm>;
using TWlShmPool = TUniqueHandle<wl_shm_pool*, &WaylandProxyDetail::ReleaseWlShmPool>;
using TWlBuffer = TUniqueHandle<wl_buffer*, &WaylandProxyDetail::ReleaseWlBuffer>;
using TWlSurface = TUniqueHandle<wl_surface*, &WaylandProxyDetail::ReleaseWlSurface>;
using TWlSeat = TUniqueHandle<wl_seat*, &WaylandProxyDetail::ReleaseSeat>;
using TWlKeyboard = TUniqueHandle<wl_keyboard*, &WaylandProxyDetail::ReleaseKeyboard>;
using TWlPointer = TUniqueHandle<wl_pointer*, &WaylandProxyDetail::ReleasePointer>;
using TWlOutput = TUniqueHandle<wl_output*, &WaylandProxyDetail::ReleaseOutput>;
using TLayerShell = TUniqueHandle<zwlr_layer_shell_v1*, &WaylandProxyDetail::ReleaseLayerShell>;
using TLayerSurface = TUniqueHandle<zwlr_layer_surface_v1*, &WaylandProxyDetail::ReleaseZwlrLayerSurfaceV1>;
using TXdgOutputManager = TUniqueHandle<zxdg_output_manager_v1*, &WaylandProxyDetail::ReleaseZxdgOutputManagerV1>;
using TXdgOutput = TUniqueHandle<zxdg_output_v1*, &WaylandProxyDetail::ReleaseZxdgOutputV1>;
using TXdgWmBase = TUniqueHandle<xdg_wm_base*, &WaylandProxyDetail::ReleaseXdgWmBase>;
using TXdgSurface = TUniqueHandle<xdg_surface*, &WaylandProxyDetail::ReleaseXdgSurface>;
using TXdgToplevel = TUniqueHandle<xdg_toplevel*, &WaylandProxyDetail::ReleaseXdgToplevel>;
using TViewporter = TUniqueHandle<wp_viewporter*, &WaylandProxyDetail::ReleaseWpViewporter>;
using TViewport = TUniqueHandle<wp_viewport*, &WaylandProxyDetail::ReleaseWpViewport>;

// The keyboard's description and what it says of the keys pressed.
using TXkbContext = TUniqueHandle<xkb_context*, &WaylandProxyDetail::ReleaseXkbContext>;
using TXkbKeymap = TUniqueHandle<xkb_keymap*, &WaylandProxyDetail::ReleaseXkbKeymap>;
using TXkbState = TUniqueHandle<xkb_state*, &WaylandProxyDetail::ReleaseXkbState>;

} // namespace Tarvex
