#pragma once

#include "platform/core/SeededRandom.h"

#include <cstdint>
#include <optional>

namespace Tarvex {

// The random source of a recording. Without a seed it is the program's
// usual clock-seeded generator. With one, every Randomize (the program's
// and the engine's) reseeds from a clock that returns the seed mixed with
// how many times it has been asked, so a whole run repeats exactly.
void PrepareRecordRandom(TSeededRandom& random, std::optional<std::uint64_t> seed);

} // namespace Tarvex
