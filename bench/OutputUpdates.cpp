// Counts the frames of new content a Wayland compositor shows on an output,
// for the live saver's measurements (bench/live-saver --wayland): the
// Wayland side's counterpart of tarvex-display-updates. It asks the
// compositor, again and again, for a screencopy with damage
// (zwlr_screencopy_frame_v1.copy_with_damage, version 2 or later), which
// the compositor answers only once it has drawn the output anew with
// something changed since this client's last copy. Each copy done is one
// frame of new content on the output, whatever the programs drawing on it
// claim to have sent.
//
//   tarvex-output-updates SECONDS [--whole]     (WAYLAND_DISPLAY names the compositor)
//
// Copies a region of 1x1 pixel in the output's top-left corner, so that
// the copy itself costs the compositor little (wlroots waits for damage
// anywhere on the output, not only in the region); --whole copies the
// whole output each frame, as a screen recorder would. The output is the
// first the compositor announces. Prints one line: seconds watched,
// frames, frames per second, and copies that failed.

#include "wlr-screencopy-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using TClock = std::chrono::steady_clock;

struct TCounter {
    wl_shm* Shm { nullptr };
    wl_output* Output { nullptr };
    zwlr_screencopy_manager_v1* Screencopy { nullptr };
    std::uint32_t ScreencopyVersion { 0 };
    bool Whole { false };

    // The buffer copies go into, made at the first frame's size and format.
    wl_buffer* Buffer { nullptr };
    void* Memory { nullptr };
    std::size_t MemorySize { 0 };
    std::uint32_t Format { 0 };
    std::uint32_t Width { 0 };
    std::uint32_t Height { 0 };
    std::uint32_t Stride { 0 };

    zwlr_screencopy_frame_v1* Frame { nullptr };
    bool Copied { false }; // the copy of the frame in hand was asked for
    long long Ready { 0 };
    long long Failed { 0 };
    bool Broken { false };
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto* counter = static_cast<TCounter*>(data);
    if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        counter->Shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 && counter->Output == nullptr) {
        counter->Output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1));
    } else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0) {
        counter->ScreencopyVersion = std::min<std::uint32_t>(version, 3);
        counter->Screencopy = static_cast<zwlr_screencopy_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, counter->ScreencopyVersion));
    }
}

void GlobalRemove(void*, wl_registry*, std::uint32_t) { }

void Capture(TCounter& counter);

// Asks for the copy, once the buffer's size is known (after buffer_done
// from version 3 on, at the buffer event before it).
void Copy(TCounter& counter)
{
    if (counter.Copied || counter.Broken)
        return;
    const std::size_t size = static_cast<std::size_t>(counter.Stride) * counter.Height;
    if (counter.Buffer == nullptr) {
        const int file = memfd_create("tarvex-output-updates", MFD_CLOEXEC);
        if (file < 0 || ftruncate(file, static_cast<off_t>(size)) != 0) {
            std::fprintf(stderr, "tarvex-output-updates: no memory to share with the compositor\n");
            counter.Broken = true;
            return;
        }
        counter.Memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        counter.MemorySize = size;
        wl_shm_pool* pool = wl_shm_create_pool(counter.Shm, file, static_cast<std::int32_t>(size));
        counter.Buffer = wl_shm_pool_create_buffer(pool, 0, static_cast<std::int32_t>(counter.Width),
            static_cast<std::int32_t>(counter.Height), static_cast<std::int32_t>(counter.Stride), counter.Format);
        wl_shm_pool_destroy(pool);
        close(file);
    } else if (size != counter.MemorySize) {
        std::fprintf(stderr, "tarvex-output-updates: the output changed its size\n");
        counter.Broken = true;
        return;
    }
    zwlr_screencopy_frame_v1_copy_with_damage(counter.Frame, counter.Buffer);
    counter.Copied = true;
}

void FrameBuffer(void* data, zwlr_screencopy_frame_v1*, std::uint32_t format, std::uint32_t width, std::uint32_t height,
    std::uint32_t stride)
{
    auto* counter = static_cast<TCounter*>(data);
    counter->Format = format;
    counter->Width = width;
    counter->Height = height;
    counter->Stride = stride;
    if (counter->ScreencopyVersion < 3)
        Copy(*counter);
}

void FrameFlags(void*, zwlr_screencopy_frame_v1*, std::uint32_t) { }

void FrameReady(void* data, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t)
{
    auto* counter = static_cast<TCounter*>(data);
    ++counter->Ready;
    Capture(*counter);
}

void FrameFailed(void* data, zwlr_screencopy_frame_v1*)
{
    auto* counter = static_cast<TCounter*>(data);
    ++counter->Failed;
    Capture(*counter);
}

void FrameDamage(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) { }

void FrameDmabuf(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) { }

void FrameBufferDone(void* data, zwlr_screencopy_frame_v1*) { Copy(*static_cast<TCounter*>(data)); }

const zwlr_screencopy_frame_v1_listener FrameListener {
    .buffer = &FrameBuffer,
    .flags = &FrameFlags,
    .ready = &FrameReady,
    .failed = &FrameFailed,
    .damage = &FrameDamage,
    .linux_dmabuf = &FrameDmabuf,
    .buffer_done = &FrameBufferDone,
};

// The next frame: the one before is done with, whichever way it ended.
void Capture(TCounter& counter)
{
    if (counter.Frame != nullptr)
        zwlr_screencopy_frame_v1_destroy(counter.Frame);
    counter.Frame = counter.Whole
        ? zwlr_screencopy_manager_v1_capture_output(counter.Screencopy, 0, counter.Output)
        : zwlr_screencopy_manager_v1_capture_output_region(counter.Screencopy, 0, counter.Output, 0, 0, 1, 1);
    counter.Copied = false;
    zwlr_screencopy_frame_v1_add_listener(counter.Frame, &FrameListener, &counter);
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = 0;
    TCounter counter;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--whole") == 0)
            counter.Whole = true;
        else if (seconds == 0)
            seconds = std::atof(argv[i]);
        else
            seconds = -1;
    }
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: tarvex-output-updates SECONDS [--whole]\n");
        return 2;
    }

    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "tarvex-output-updates: no Wayland compositor\n");
        return 1;
    }
    const wl_registry_listener listener { .global = &Global, .global_remove = &GlobalRemove };
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &counter);
    wl_display_roundtrip(display);
    if (counter.Screencopy == nullptr || counter.ScreencopyVersion < 2) {
        std::fprintf(stderr,
            "tarvex-output-updates: the compositor has no screencopy with damage "
            "(zwlr_screencopy_manager_v1 version 2)\n");
        return 1;
    }
    if (counter.Output == nullptr || counter.Shm == nullptr) {
        std::fprintf(stderr, "tarvex-output-updates: the compositor has no output or no shared memory\n");
        return 1;
    }

    // The first copy comes at once (everything is new to a new client):
    // the count starts when it is done.
    Capture(counter);
    while (counter.Ready + counter.Failed == 0 && !counter.Broken) {
        if (wl_display_dispatch(display) < 0) {
            std::fprintf(stderr, "tarvex-output-updates: the compositor closed the connection\n");
            return 1;
        }
    }
    counter.Ready = 0;
    counter.Failed = 0;
    const TClock::time_point start = TClock::now();
    const TClock::time_point end =
        start + std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(seconds));
    pollfd connection { wl_display_get_fd(display), POLLIN, 0 };
    while (!counter.Broken) {
        const TClock::time_point now = TClock::now();
        if (now >= end)
            break;
        while (wl_display_prepare_read(display) != 0)
            wl_display_dispatch_pending(display);
        wl_display_flush(display);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        if (poll(&connection, 1, static_cast<int>(std::min<long long>(left, 100)) + 1) > 0) {
            if (wl_display_read_events(display) < 0) {
                std::fprintf(stderr, "tarvex-output-updates: the compositor closed the connection\n");
                return 1;
            }
        } else {
            wl_display_cancel_read(display);
        }
        if (wl_display_dispatch_pending(display) < 0) {
            std::fprintf(stderr, "tarvex-output-updates: the compositor closed the connection\n");
            return 1;
        }
    }
    const double watched = std::chrono::duration<double>(TClock::now() - start).count();
    if (counter.Broken)
        return 1;

    if (counter.Frame != nullptr)
        zwlr_screencopy_frame_v1_destroy(counter.Frame);
    if (counter.Buffer != nullptr)
        wl_buffer_destroy(counter.Buffer);
    if (counter.Memory != nullptr)
        munmap(counter.Memory, counter.MemorySize);
    zwlr_screencopy_manager_v1_destroy(counter.Screencopy);
    wl_registry_destroy(registry);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);

    std::printf("%.1f s: %lld frames, %.1f per second (%s copied); %lld copies failed\n", watched, counter.Ready,
        static_cast<double>(counter.Ready) / watched, counter.Whole ? "the whole output" : "1 pixel", counter.Failed);
    return 0;
}
