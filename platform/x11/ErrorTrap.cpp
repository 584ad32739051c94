#include "platform/x11/ErrorTrap.h"

#include <X11/Xlib.h>
#include <atomic>

namespace Tarvex {

namespace {

// Counted, not stored per trap: the handler has only the display to go on,
// and one thread at a time makes requests (TMainThreadQueue::TLent).
std::atomic<int> gErrorCount { 0 };

int CountError(Display*, XErrorEvent*)
{
    gErrorCount.fetch_add(1);
    return 0;
}

} // namespace

void TX11ErrorTrap::InstallQuietHandler() { XSetErrorHandler(&CountError); }

TX11ErrorTrap::TX11ErrorTrap(_XDisplay* display)
    : m_display(display)
{
    XSync(m_display, False);
    m_previousCount = gErrorCount.load();
}

TX11ErrorTrap::~TX11ErrorTrap() = default;

bool TX11ErrorTrap::Failed()
{
    XSync(m_display, False);
    const int count = gErrorCount.load();
    const bool failed = count != m_previousCount;
    m_previousCount = count;
    return failed;
}

} // namespace Tarvex
