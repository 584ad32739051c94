#pragma once

#include <utility>

namespace Tarvex {

// Owns one handle and gives it back with Release, once, when destroyed or
// reset. Empty is the value that holds nothing: null for most handles, -1
// for a file descriptor. A handle that is a pair (a window and the
// connection that made it) is one struct, and its == says when it is Empty.
template <typename THandle, auto Release, THandle Empty = THandle {}> class TUniqueHandle {
public:
    TUniqueHandle() = default;
    explicit TUniqueHandle(THandle handle)
        : m_handle(handle)
    {
    }
    TUniqueHandle(TUniqueHandle&& other) noexcept
        : m_handle(other.release())
    {
    }
    TUniqueHandle& operator=(TUniqueHandle&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    TUniqueHandle(const TUniqueHandle&) = delete;
    TUniqueHandle& operator=(const TUniqueHandle&) = delete;
    ~TUniqueHandle() { reset(); }

    THandle get() const { return m_handle; }
    explicit operator bool() const { return !(m_handle == Empty); }

    void reset(THandle handle = Empty)
    {
        const THandle old = std::exchange(m_handle, handle);
        if (!(old == Empty))
            Release(old);
    }

    // Gives up ownership without releasing.
    [[nodiscard]] THandle release() { return std::exchange(m_handle, Empty); }

private:
    THandle m_handle { Empty };
};

} // namespace Tarvex
