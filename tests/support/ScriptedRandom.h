#pragma once

#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <vector>

namespace Tarvex {

// A random source that answers from a script and records what it was
// asked, so a test can fix the draws and check their order and bounds.
// Every call of RandomBelow is one draw and takes the next scripted value,
// also for n of 0 or 1 (whose only valid value is 0). A value outside
// 0..n-1 fails the test, because the script does not match the draws the
// code makes. Once the script is used up every draw answers 0: tests that
// care check Remaining() or Bounds.
class TScriptedRandom final : public TRandom {
public:
    TScriptedRandom() = default;
    TScriptedRandom(std::initializer_list<std::int32_t> script)
        : m_script(script)
    {
    }

    void Append(std::initializer_list<std::int32_t> script) { m_script.insert(m_script.end(), script); }
    std::size_t Remaining() const { return m_script.size(); }

    std::int32_t RandomBelow(std::int32_t n) override
    {
        Bounds.push_back(n);
        if (m_script.empty())
            return 0;
        const std::int32_t value = m_script.front();
        m_script.pop_front();
        const std::int32_t limit = n > 1 ? n : 1;
        if (value < 0 || value >= limit) {
            ADD_FAILURE() << "scripted draw " << Bounds.size() << " is " << value << ", but RandomBelow(" << n
                          << ") gives 0.." << limit - 1;
            return 0;
        }
        return value;
    }

    void Randomize() override { ++RandomizeCount; }

    // The n of every RandomBelow call, in order.
    std::vector<std::int32_t> Bounds;
    int RandomizeCount { 0 };

private:
    std::deque<std::int32_t> m_script;
};

} // namespace Tarvex
