#pragma once

#include <cstdint>

namespace Tarvex {

// How a cell is drawn. The first four are the rain's own and are recorded
// in the grid; the two shock kinds paint over it.
enum class CellKind : std::uint8_t {
    ckBlank = 0,
    ckTrail = 1,
    ckNormal = 2,
    ckHead = 3,
    ckShock = 4,
    ckShockClear = 5,
};

} // namespace Tarvex
