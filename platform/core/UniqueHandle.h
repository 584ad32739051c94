#pragma once

#include <utility>

namespace Tarvex {

// Owns one handle and gives it back with Release when destroyed or reset.
// A handle tests false when it is the empty value of its type.
template <typename THandle, auto Release> class TUniqueHandle {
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
    explicit operator bool() const { return static_cast<bool>(m_handle); }

    void reset(THandle handle = THandle {})
    {
        const THandle old = std::exchange(m_handle, handle);
        if (static_cast<bool>(old))
            Release(old);
    }

    // Gives up ownership without releasing.
    [[nodiscard]] THandle release() { return std::exchange(m_handle, THandle {}); }

private:
    THandle m_handle {};
};

} // namespace Tarvex
