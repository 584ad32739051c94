#pragma once

#include "platform/core/Random.h"

#include <cstdint>
#include <functional>

namespace Tarvex {

// A small, fast generator (PCG-XSH-RR 64/32) with unbiased bounded draws.
// Randomize takes its seed from a clock; the clock can be replaced, so that
// a run seeded on purpose is reproducible from start to end.
class TSeededRandom final : public TRandom {
public:
    using TClock = std::function<std::uint64_t()>;

    TSeededRandom();
    explicit TSeededRandom(std::uint64_t seed);

    std::int32_t RandomBelow(std::int32_t n) override;
    void Randomize() override;

    void Seed(std::uint64_t seed);
    void SetClock(TClock clock) { m_clock = std::move(clock); }
    std::uint32_t Next();

    static std::uint64_t WallClock();

private:
    std::uint64_t m_state { 0 };
    TClock m_clock { &TSeededRandom::WallClock };
};

} // namespace Tarvex
