#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Tarvex {

// A surface's pixels: in memory of its own, or in memory lent to it (a
// segment that a display server reads as well). A copy always has memory of
// its own.
class TPixelStore {
public:
    TPixelStore() = default;
    TPixelStore(const TPixelStore& other)
        : m_own(other.m_data, other.m_data + other.m_count)
        , m_data(m_own.data())
        , m_count(other.m_count)
    {
    }
    TPixelStore& operator=(const TPixelStore& other)
    {
        if (this != &other) {
            std::vector<std::uint32_t> copy(other.m_data, other.m_data + other.m_count);
            m_own.swap(copy);
            m_data = m_own.data();
            m_count = other.m_count;
        }
        return *this;
    }
    TPixelStore(TPixelStore&& other)
        : TPixelStore()
    {
        *this = std::move(other);
    }
    TPixelStore& operator=(TPixelStore&& other)
    {
        if (this == &other)
            return *this;
        if (other.m_data == other.m_own.data()) {
            m_own = std::move(other.m_own);
            m_data = m_own.data();
            m_count = other.m_count;
            other.m_data = other.m_own.data();
            other.m_count = other.m_own.size();
            return *this;
        }
        return *this = static_cast<const TPixelStore&>(other);
    }

    std::uint32_t* Data() const { return m_data; }

    // count black pixels in memory of its own.
    void Assign(std::size_t count)
    {
        m_own.assign(count, 0u);
        m_data = m_own.data();
        m_count = count;
    }

    // The pixels move into memory, which must hold them and outlive its
    // use; memory of its own is given back to the system.
    void Lend(std::uint32_t* memory)
    {
        if (memory == m_data)
            return;
        std::copy(m_data, m_data + m_count, memory);
        m_own = std::vector<std::uint32_t>();
        m_data = memory;
    }
    void TakeBack()
    {
        if (m_data == m_own.data())
            return;
        m_own.assign(m_data, m_data + m_count);
        m_data = m_own.data();
    }
    bool In(const std::uint32_t* memory) const { return memory != nullptr && m_data == memory; }

private:
    std::vector<std::uint32_t> m_own;
    std::uint32_t* m_data { nullptr };
    std::size_t m_count { 0 };
};

} // namespace Tarvex
