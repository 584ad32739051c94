#pragma once

#include <cstdint>
#include <cstdlib>

namespace Tarvex {

// v * m / d rounded to nearest, halves away from zero, as the system's
// own scaling rounds.
inline int ScaleValue(int v, int m, int d)
{
    const std::int64_t product = static_cast<std::int64_t>(v) * m;
    const bool negative = (product < 0) != (d < 0);
    const std::int64_t magnitude = std::llabs(product);
    const std::int64_t divisor = std::llabs(static_cast<std::int64_t>(d));
    const std::int64_t rounded = (magnitude + divisor / 2) / divisor;
    return static_cast<int>(negative ? -rounded : rounded);
}

} // namespace Tarvex
