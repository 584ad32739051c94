#pragma once

#include <utility>

namespace Tarvex {

// Sets a flag for as long as it lives and puts back what was there: "one
// side is being brought in line with the other", so that the echo of that
// change is not taken for a new one.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag)
        : m_flag(flag)
        , m_previous(std::exchange(flag, true))
    {
    }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;
    ~TFlagScope() { m_flag = m_previous; }

private:
    bool& m_flag;
    bool m_previous;
};

} // namespace Tarvex
