// Moves the pointer of a Wayland compositor's seat through a virtual
// pointer: e2e_wayland_pointer_move STEPS DX DY moves it STEPS times by
// (DX, DY), a frame each, 20 ms apart. Exits 1 when the compositor has no
// virtual pointers.
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// Filled by Global while main waits in its first roundtrip; a member stays null when the
// compositor does not announce that interface.
struct TGlobals {
    wl_seat* Seat { nullptr };
    zwlr_virtual_pointer_manager_v1* Pointers { nullptr };
};

// Runs once for each global the compositor announces. The first seat is kept and later ones are
// passed over; both interfaces are bound at version 1.
void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
{
    auto* globals = static_cast<TGlobals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->Seat == nullptr)
        globals->Seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals->Pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

// Nothing to do, but the listener needs an entry here: libwayland aborts on an event whose handler
// is null.
void GlobalRemove(void*, wl_registry*, std::uint32_t) { }

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s STEPS DX DY\n", argv[0]);
        return 2;
    }
    // A count of zero or less skips the loop, so the pointer is made and destroyed without moving.
    const int steps = std::atoi(argv[1]);
    const double dx = std::atof(argv[2]);
    const double dy = std::atof(argv[3]);
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no Wayland compositor\n");
        return 1;
    }
    TGlobals globals;
    const wl_registry_listener listener { .global = &Global, .global_remove = &GlobalRemove };
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &globals);
    wl_display_roundtrip(display);
    // Only the manager is required. The seat may be null in the request below, which leaves the
    // choice to the compositor.
    if (globals.Pointers == nullptr) {
        std::fprintf(stderr, "the compositor has no virtual pointers\n");
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.Pointers, globals.Seat);
    // The seat's clients learn of the pointer before it moves.
    wl_display_roundtrip(display);
    // The roundtrip shows only that the compositor has handled the request; its clients need time
    // of their own to react.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (int step = 0; step < steps; ++step) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        // Cut to 32 bits, so the value wraps after about 49.7 days of clock time.
        const auto ms = static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
        // The motion is relative and in 1/256 steps: 0.5 is sent as 128. Ten steps of 5 0 ask for
        // 50 to the right in all.
        zwlr_virtual_pointer_v1_motion(pointer, ms, wl_fixed_from_double(dx), wl_fixed_from_double(dy));
        zwlr_virtual_pointer_v1_frame(pointer);
        // Without the flush the requests could sit in the client's buffer and arrive together,
        // losing the spacing.
        wl_display_flush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Waits until the compositor has handled every move; a negative result means the connection
    // failed, and it decides the exit code.
    const bool ok = wl_display_roundtrip(display) >= 0;
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwlr_virtual_pointer_manager_v1_destroy(globals.Pointers);
    if (globals.Seat != nullptr)
        wl_seat_destroy(globals.Seat);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return ok ? 0 : 1;
}
