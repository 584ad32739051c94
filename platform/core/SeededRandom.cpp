#include "platform/core/SeededRandom.h"

#include <chrono>

namespace Tarvex {

namespace {

// PCG's reference multiplier and default stream.
constexpr std::uint64_t Multiplier = 6364136223846793005ULL;
constexpr std::uint64_t Increment = 1442695040888963407ULL;

// SplitMix64's finaliser: spreads the few changing bits of a clock reading
// over the whole word.
std::uint64_t Mix(std::uint64_t value)
{
    value ^= value >> 30;
    value *= 0xBF58476D1CE4E5B9ULL;
    value ^= value >> 27;
    value *= 0x94D049BB133111EBULL;
    value ^= value >> 31;
    return value;
}

} // namespace

TSeededRandom::TSeededRandom() { Seed(0); }

TSeededRandom::TSeededRandom(std::uint64_t seed) { Seed(seed); }

void TSeededRandom::Seed(std::uint64_t seed)
{
    // The reference seeding: neighbouring seeds start far apart.
    m_state = 0;
    Next();
    m_state += seed;
    Next();
}

std::uint32_t TSeededRandom::Next()
{
    const std::uint64_t old = m_state;
    m_state = old * Multiplier + Increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rotation = static_cast<std::uint32_t>(old >> 59);
    return (xorShifted >> rotation) | (xorShifted << ((32 - rotation) & 31));
}

std::int32_t TSeededRandom::RandomBelow(std::int32_t n)
{
    if (n <= 1)
        return 0;
    // Lemire's multiply-and-reject: the high word of a 64-bit product is the
    // draw; products whose low word falls in the short first slice are
    // redrawn, so every result is equally likely.
    const auto bound = static_cast<std::uint32_t>(n);
    std::uint64_t product = std::uint64_t { Next() } * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = std::uint64_t { Next() } * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::int32_t>(product >> 32);
}

void TSeededRandom::Randomize() { Seed(m_clock()); }

std::uint64_t TSeededRandom::WallClock()
{
    const auto wall = std::chrono::system_clock::now().time_since_epoch();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch();
    return Mix(static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count())
        ^ Mix(static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(steady).count())));
}

} // namespace Tarvex
