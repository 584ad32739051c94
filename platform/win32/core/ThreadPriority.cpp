/*
 * Sets a running thread's priority through its native handle: tpIdle becomes the system's idle
 * level, and every other value becomes normal. The handle still belongs to the std::thread and
 * must not be closed here.
 */
#include "platform/core/ThreadPriority.h"

#include <windows.h>
#if !defined(_MSC_VER)
#include <pthread.h>
#endif

namespace Tarvex {

namespace {

HANDLE NativeHandle(std::thread& thread)
{
#if defined(_MSC_VER)
    return static_cast<HANDLE>(thread.native_handle());
#else
    // mingw-w64's std::thread sits on winpthreads.
    return pthread_gethandle(thread.native_handle());
#endif
}

} // namespace

void ApplyThreadPriority(std::thread& thread, TThreadPriority priority)
{
    SetThreadPriority(
        NativeHandle(thread), priority == TThreadPriority::tpIdle ? THREAD_PRIORITY_IDLE : THREAD_PRIORITY_NORMAL);
}

} // namespace Tarvex
