#include "engine/MouseTravel.h"

namespace Tarvex {

bool MouseTravelBudget::Step(std::int32_t speed)
{
    const std::size_t index = speed < 0 ? 0 : speed > 3 ? 3 : static_cast<std::size_t>(speed);
    const std::int32_t step = MouseStepTable[index];
    return m_travel.fetch_add(step, std::memory_order_relaxed) + step > CloseThreshold;
}

void MouseTravelBudget::Decay()
{
    std::int32_t current = m_travel.load(std::memory_order_relaxed);
    while (current > 0 && !m_travel.compare_exchange_weak(current, current - 1, std::memory_order_relaxed)) { }
}

} // namespace Tarvex
