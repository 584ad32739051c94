#pragma once

// The calling thread's scheduling class as the system reports it, read
// back the way each backend set it.

#include "platform/core/Thread.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>
#endif

namespace Tarvex::Testing {

inline TThreadPriority CurrentThreadPriority()
{
#ifdef _WIN32
    return GetThreadPriority(GetCurrentThread()) == THREAD_PRIORITY_IDLE ? TThreadPriority::tpIdle
                                                                         : TThreadPriority::tpNormal;
#else
    return sched_getscheduler(0) == SCHED_IDLE ? TThreadPriority::tpIdle : TThreadPriority::tpNormal;
#endif
}

} // namespace Tarvex::Testing
