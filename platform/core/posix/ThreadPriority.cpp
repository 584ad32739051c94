#include "platform/core/ThreadPriority.h"

#include <pthread.h>
#include <sched.h>

namespace Tarvex {

void ApplyThreadPriority(std::thread& thread, TThreadPriority priority)
{
    // SCHED_IDLE and SCHED_OTHER both take priority 0; an unprivileged
    // thread may enter SCHED_IDLE, and may leave it within its nice limit.
    const sched_param param {};
#ifdef SCHED_IDLE
    const int policy = priority == TThreadPriority::tpIdle ? SCHED_IDLE : SCHED_OTHER;
#else
    const int policy = SCHED_OTHER;
#endif
    pthread_setschedparam(thread.native_handle(), policy, &param);
}

} // namespace Tarvex
