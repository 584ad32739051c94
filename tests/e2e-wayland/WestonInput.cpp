// A weston module for the end-to-end scenarios (scripts/wayland-e2e): the
// headless backend has no seat, so this one adds a seat with a keyboard and
// a pointer and moves them as lines written to the named pipe
// $TARVEX_WESTON_INPUT say, through weston's own input path (focus, grabs):
//   key CODE    a Linux key code (1: Escape) pressed and released
//   move DX DY  the pointer moved by that much
// Built against libweston 10, whose seat and input calls are exported but
// not in its installed headers: they are declared here as weston 10 has them.
#include <libweston/libweston.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

extern "C" {
void weston_seat_init(weston_seat* seat, weston_compositor* compositor, const char* name);
int weston_seat_init_keyboard(weston_seat* seat, xkb_keymap* keymap);
int weston_seat_init_pointer(weston_seat* seat);
void weston_seat_release(weston_seat* seat);
void notify_key(weston_seat* seat, const timespec* time, std::uint32_t key, wl_keyboard_key_state state,
    weston_key_state_update update);
void notify_motion(weston_seat* seat, const timespec* time, weston_pointer_motion_event* event);
void notify_pointer_frame(weston_seat* seat);
int wet_module_init(weston_compositor* compositor, int* argc, char* argv[]);
}

namespace {

struct TInput {
    weston_seat Seat {};
    int Pipe { -1 };
    wl_event_source* Source { nullptr };
    wl_listener Destroyed {};
    std::string Pending;
};

void Run(TInput& input, const std::string& line)
{
    timespec now {};
    weston_compositor_get_time(&now);
    unsigned key = 0;
    double dx = 0;
    double dy = 0;
    if (std::sscanf(line.c_str(), "key %u", &key) == 1) {
        notify_key(&input.Seat, &now, key, WL_KEYBOARD_KEY_STATE_PRESSED, STATE_UPDATE_AUTOMATIC);
        notify_key(&input.Seat, &now, key, WL_KEYBOARD_KEY_STATE_RELEASED, STATE_UPDATE_AUTOMATIC);
    } else if (std::sscanf(line.c_str(), "move %lf %lf", &dx, &dy) == 2) {
        weston_pointer_motion_event motion {};
        motion.mask = WESTON_POINTER_MOTION_REL;
        motion.time = now;
        motion.dx = dx;
        motion.dy = dy;
        notify_motion(&input.Seat, &now, &motion);
        notify_pointer_frame(&input.Seat);
    } else {
        weston_log("e2e input: no such command '%s'\n", line.c_str());
    }
}

int Readable(int fd, std::uint32_t, void* data)
{
    TInput& input = *static_cast<TInput*>(data);
    char chunk[512];
    ssize_t got = 0;
    while ((got = read(fd, chunk, sizeof chunk)) > 0)
        input.Pending.append(chunk, static_cast<std::size_t>(got));
    for (std::size_t end; (end = input.Pending.find('\n')) != std::string::npos;) {
        Run(input, input.Pending.substr(0, end));
        input.Pending.erase(0, end + 1);
    }
    return 0;
}

void Destroy(wl_listener* listener, void*)
{
    TInput* input = wl_container_of(listener, input, Destroyed);
    wl_list_remove(&input->Destroyed.link);
    wl_event_source_remove(input->Source);
    close(input->Pipe);
    weston_seat_release(&input->Seat);
    delete input;
}

} // namespace

int wet_module_init(weston_compositor* compositor, int*, char*[])
{
    const char* path = std::getenv("TARVEX_WESTON_INPUT");
    if (path == nullptr) {
        weston_log("e2e input: no TARVEX_WESTON_INPUT (a named pipe) to read\n");
        return -1;
    }
    // Open for writing too, so that a writer closing it is no end of input.
    const int pipe = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (pipe < 0) {
        weston_log("e2e input: cannot open %s: %s\n", path, std::strerror(errno));
        return -1;
    }
    auto* input = new TInput;
    input->Pipe = pipe;
    weston_seat_init(&input->Seat, compositor, "default");
    if (weston_seat_init_keyboard(&input->Seat, nullptr) < 0 || weston_seat_init_pointer(&input->Seat) < 0) {
        weston_log("e2e input: the seat has no keyboard or pointer\n");
        return -1;
    }
    input->Source = wl_event_loop_add_fd(
        wl_display_get_event_loop(compositor->wl_display), pipe, WL_EVENT_READABLE, Readable, input);
    input->Destroyed.notify = Destroy;
    wl_signal_add(&compositor->destroy_signal, &input->Destroyed);
    return 0;
}
