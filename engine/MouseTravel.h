#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace Tarvex {

// The mouse-travel budget: mouse movement over the main window adds a step
// by speed, each frame takes one away, and more than CloseThreshold asks the
// window to close. The main thread adds while the engine's worker decays,
// so every change is one atomic read-modify-write.
class MouseTravelBudget {
public:
    static constexpr std::array<std::int32_t, 4> MouseStepTable { 6, 12, 30, 200 };
    static constexpr std::int32_t CloseThreshold = 600;

    void Reset() { m_travel.store(0, std::memory_order_relaxed); }

    // Adds MouseStepTable[speed]; true when the travel is now above the
    // threshold. A speed outside the table counts as the nearest end.
    bool Step(std::int32_t speed);

    // Lowers the travel by one when it is above 0; never below 0.
    void Decay();

    std::int32_t Value() const { return m_travel.load(std::memory_order_relaxed); }

private:
    std::atomic<std::int32_t> m_travel { 0 };
};

} // namespace Tarvex
