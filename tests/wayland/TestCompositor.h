/*
 * Serves Wayland from inside the test process, so that client code connects over a real socket.
 * The constructor names that socket in the environment and starts the loop, so it must finish
 * before a client connects. From then on the test's calls become queued tasks: an eventfd wakes
 * the loop to run them, and the caller blocks until its own is done.
 */
#pragma once

#include "platform/gfx/Rect.h"

#include <wayland-server.h>

#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Tarvex::Testing {

struct TPlacedOutput {
    TPoint Place;
    TSize Mode;
    int Scale;
};

// A compositor of the test's own, served on a thread of its own: a
// compositor and shared memory to bind, and outputs the test adds and
// removes while the client runs. Its socket is what $WAYLAND_DISPLAY names.
class TTestCompositor {
public:
    TTestCompositor()
    {
        char folder[] = "/tmp/tarvex-wayland-test.XXXXXX";
        // mkdtemp fills in the X's in place, so the name has to be a writable array.
        // XDG_RUNTIME_DIR must be set before wl_display_add_socket_auto, which creates its socket
        // there.
        m_runtime = mkdtemp(folder);
        setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
        m_server = wl_display_create();
        wl_display_init_shm(m_server);
        wl_global_create(m_server, &wl_compositor_interface, 4, nullptr,
            [](wl_client* client, void*, std::uint32_t version, std::uint32_t id) {
                wl_resource_create(client, &wl_compositor_interface, static_cast<int>(version), id);
            });
        setenv("WAYLAND_DISPLAY", wl_display_add_socket_auto(m_server), 1);
        m_wakeSource = wl_event_loop_add_fd(
            wl_display_get_event_loop(m_server), m_wake, WL_EVENT_READABLE,
            [](int, std::uint32_t, void* data) {
                static_cast<TTestCompositor*>(data)->RunTasks();
                return 0;
            },
            this);
        // Started last: from here on the display belongs to the server's thread, and changes to it
        // go through Run.
        m_thread = std::thread([this] { wl_display_run(m_server); });
    }
    ~TTestCompositor()
    {
        // The loop is ended from its own thread, and the display is touched here again only after
        // the join. wl_display_destroy removes the socket's files, which has to come before rmdir,
        // as that takes only an empty folder.
        Run([this] { wl_display_terminate(m_server); });
        m_thread.join();
        wl_event_source_remove(m_wakeSource);
        wl_display_destroy(m_server);
        close(m_wake);
        rmdir(m_runtime.c_str());
    }
    TTestCompositor(const TTestCompositor&) = delete;
    TTestCompositor& operator=(const TTestCompositor&) = delete;

    // An output global; its handle for RemoveOutput.
    wl_global* AddOutput(TPlacedOutput output)
    {
        // The global keeps this record's address for BindOutput. The pointer keeps that address
        // the same when the vector grows, and RemoveOutput leaves the record in place.
        m_outputs.push_back(std::make_unique<TPlacedOutput>(output));
        wl_global* global = nullptr;
        Run([&] { global = wl_global_create(m_server, &wl_output_interface, 4, m_outputs.back().get(), &BindOutput); });
        return global;
    }
    void RemoveOutput(wl_global* global)
    {
        Run([&] { wl_global_destroy(global); });
    }

private:
    static void BindOutput(wl_client* client, void* data, std::uint32_t version, std::uint32_t id)
    {
        static const struct wl_output_interface requests {
            .release = [](wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }
        };
        const TPlacedOutput& output = *static_cast<TPlacedOutput*>(data);
        wl_resource* resource = wl_resource_create(client, &wl_output_interface, static_cast<int>(version), id);
        wl_resource_set_implementation(resource, &requests, nullptr, nullptr);
        wl_output_send_geometry(resource, output.Place.X, output.Place.Y, 0, 0, 0, "test", "test", 0);
        wl_output_send_mode(resource, WL_OUTPUT_MODE_CURRENT, output.Mode.Width, output.Mode.Height, 60000);
        wl_output_send_scale(resource, output.Scale);
        wl_output_send_done(resource);
    }

    // Runs on the server's thread and waits for it.
    void Run(const std::function<void()>& task)
    {
        std::promise<void> done;
        {
            std::lock_guard lock(m_mutex);
            // The lambda refers to task and done on the caller's stack, so the caller has to
            // block. A task must not call Run itself: it would wait on the thread it is running
            // on.
            m_tasks.push_back([&] {
                task();
                done.set_value();
            });
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(m_wake, &one, sizeof one);
        done.get_future().wait();
    }
    void RunTasks()
    {
        // Reading sets the counter back to zero, and several writes may have merged into one wake,
        // so the whole queue is taken. The tasks then run without the lock.
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t drained = read(m_wake, &count, sizeof count);
        std::vector<std::function<void()>> tasks;
        {
            std::lock_guard lock(m_mutex);
            tasks.swap(m_tasks);
        }
        for (const std::function<void()>& task : tasks)
            task();
    }

    std::string m_runtime;
    wl_display* m_server { nullptr };
    int m_wake { eventfd(0, EFD_CLOEXEC) };
    wl_event_source* m_wakeSource { nullptr };
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_tasks;
    std::vector<std::unique_ptr<TPlacedOutput>> m_outputs;
    std::thread m_thread;
};

} // namespace Tarvex::Testing
