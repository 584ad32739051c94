#pragma once

#include "platform/core/posix/FileDescriptor.h"

namespace Tarvex {

// SIGTERM and SIGINT, turned into something an event loop can wait for:
// the handler writes a byte to a pipe whose read end a loop polls (or a
// Qt socket notifier watches). Handlers are installed while one exists.
class TTermination {
public:
    TTermination();
    ~TTermination();
    TTermination(const TTermination&) = delete;
    TTermination& operator=(const TTermination&) = delete;

    // Readable once a signal came; never blocks.
    int Fd() const { return m_pipe.Read.get(); }
    // Whether a signal came since the last call; empties the pipe.
    bool Take();

private:
    TPipe m_pipe;
};

} // namespace Tarvex
