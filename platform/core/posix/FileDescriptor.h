#pragma once

#include <unistd.h>

namespace Tarvex {

// An open file descriptor, closed when it goes.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    ~TFileDescriptor() { Close(); }

    int Get() const { return m_fd; }
    // False when closing reports an error (a late write failure).
    bool Close()
    {
        if (m_fd < 0)
            return true;
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd { -1 };
};

} // namespace Tarvex
