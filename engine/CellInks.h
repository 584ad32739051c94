#pragma once

#include "platform/gfx/Color.h"

#include <array>

namespace Tarvex::CellInks {

// The font colours of the cell kinds; red and blue always equal.
inline constexpr TColor Trail = 0x004400;
inline constexpr TColor Normal = 0x008800;
inline constexpr TColor Head = 0x88FF88;
inline constexpr TColor DimHead = 0x55BB55;

// Every ink the rain draws with, for code that works on its pictures.
inline constexpr std::array<TColor, 4> All { Trail, Normal, Head, DimHead };

} // namespace Tarvex::CellInks
