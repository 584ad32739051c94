#include "tools/record/RecordRandom.h"

namespace Tarvex {

namespace {

// splitmix64's finaliser: nearby seeds and counts give unrelated values.
std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

void PrepareRecordRandom(TSeededRandom& random, std::optional<std::uint64_t> seed)
{
    if (!seed)
        return;
    random.SetClock([seed = *seed, calls = std::uint64_t { 0 }]() mutable { return Mix(seed ^ Mix(++calls)); });
    random.Seed(Mix(*seed));
}

} // namespace Tarvex
