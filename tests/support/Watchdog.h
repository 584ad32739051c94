#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace Tarvex {

// Ends the test program with a message when the scope it guards has not
// been left within a generous limit: a test of a wait that never ends
// fails instead of hanging the suite. The limit is only a guard against
// hanging; it says nothing about speed.
class TWatchdog {
public:
    explicit TWatchdog(std::string what, std::chrono::seconds limit = std::chrono::seconds(30))
        : m_what(std::move(what))
        , m_thread([this, limit] { Watch(limit); })
    {
    }
    TWatchdog(const TWatchdog&) = delete;
    TWatchdog& operator=(const TWatchdog&) = delete;

    ~TWatchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    void Watch(std::chrono::seconds limit)
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, limit, [this] { return m_done; }))
            return;
        std::fprintf(stderr, "watchdog: %s did not finish within %lld s\n", m_what.c_str(),
            static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::abort();
    }

    std::string m_what;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done { false };
    std::thread m_thread; // last: it starts watching once the rest is made
};

} // namespace Tarvex
