#pragma once

#include <cstdint>

namespace Tarvex {

// The program-wide random source. RandomBelow(n) is uniform over 0..n-1 and
// is 0 when n is 0 or 1 (or negative). Randomize seeds from the clock.
class TRandom {
public:
    virtual ~TRandom() = default;
    virtual std::int32_t RandomBelow(std::int32_t n) = 0;
    virtual void Randomize() = 0;
};

} // namespace Tarvex
