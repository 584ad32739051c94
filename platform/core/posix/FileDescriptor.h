#pragma once

#include "platform/core/UniqueHandle.h"

#include <fcntl.h>
#include <unistd.h>

namespace Tarvex {

// An open file descriptor, closed when it goes. Where a failed close counts
// (a late write failure), the owner lets go and the close is checked:
// ::close(file.release()).
using TFileDescriptor = TUniqueHandle<int, &::close, -1>;

// Both ends of a pipe that never blocks and is not inherited by programs
// started from this one.
struct TPipe {
    TFileDescriptor Read;
    TFileDescriptor Write;
};

// Empty ends when the system has no pipe to give.
inline TPipe OpenPipe()
{
    int ends[2] = { -1, -1 };
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return {};
    return TPipe { TFileDescriptor(ends[0]), TFileDescriptor(ends[1]) };
}

} // namespace Tarvex
