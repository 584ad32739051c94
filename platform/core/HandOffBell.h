#pragma once

#include <atomic>
#include <functional>

namespace Tarvex {

class TMainThreadQueue;

// Gets a worker's hand-off to the main thread wherever that thread is. In
// the application's own loop it sleeps in the host's wait, which the queue's
// wake hook ends cheaply. While it handles a window event, a modal loop of
// the system may run instead (a message box, a password dialog, a window
// being dragged), and only a message reaches that loop: a hand-off queued
// then posts one to the application's window, whose procedure runs the
// queue. The own loop's turns post nothing, so a frame costs no message.
class THandOffBell {
public:
    // post queues that message; called on any thread, and not again until
    // the message is answered.
    THandOffBell(TMainThreadQueue& handOffs, std::function<void()> post);
    THandOffBell(const THandOffBell&) = delete;
    THandOffBell& operator=(const THandOffBell&) = delete;

    // From the queue's wake hook, on the queuing thread.
    void Ring();
    // Main thread, as the message arrives: runs the hand-offs waiting and
    // gives how many ran. A hand-off queued from its start on posts again.
    int Answer();
    bool Posted() const { return m_posted.load(); }

    // Held on the main thread while it handles one window event.
    class TEventScope {
    public:
        explicit TEventScope(THandOffBell* bell);
        TEventScope(const TEventScope&) = delete;
        TEventScope& operator=(const TEventScope&) = delete;
        ~TEventScope();

    private:
        THandOffBell* m_bell;
    };

private:
    void Post();

    TMainThreadQueue& m_handOffs;
    std::function<void()> m_post;
    // Window events being handled, nested ones included.
    std::atomic<int> m_eventDepth { 0 };
    std::atomic<bool> m_posted { false };
};

} // namespace Tarvex
