#pragma once

// Internal to the surface's own files, which are built without turning
// loops into calls to memmove (see CMakeLists.txt).

#include <cstdint>

namespace Tarvex::Detail {

// Vectorised in place: a library call per row costs more than a cell-wide
// row itself (and on Windows the C runtime's memmove is slower still).
inline void CopyRow(std::uint32_t* __restrict to, const std::uint32_t* __restrict from, int count)
{
    for (int i = 0; i < count; ++i)
        to[i] = from[i];
}

// Rows of a column lie a whole stride apart, further than the hardware
// follows on its own, so a column copy asks for the rows it will reach
// this many rows from now.
constexpr int PrefetchRows = 8;

} // namespace Tarvex::Detail
