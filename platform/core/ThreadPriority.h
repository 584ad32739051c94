#pragma once

#include "platform/core/Thread.h"

#include <thread>

namespace Tarvex {

// The system half of TThread's priority, one source per backend. thread
// must be running. The system's answer is ignored: a priority it refuses
// leaves the thread as it was, which only changes how promptly it wakes.
void ApplyThreadPriority(std::thread& thread, TThreadPriority priority);

} // namespace Tarvex
