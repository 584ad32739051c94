#pragma once

#include <chrono>

namespace Tarvex {

// Qt 6.4's Wayland client can hang in its own teardown: when its event
// thread has been woken for a read the main thread prepared but has not run
// yet, the thread quits without that read, and Qt's second event thread then
// waits on it for ever. Waits, up to the limit, until no thread of Qt's
// Wayland client is runnable, so that the teardown finds them asleep. Returns
// at once off Wayland.
void SettleWaylandEventThreads(std::chrono::milliseconds limit);

} // namespace Tarvex
