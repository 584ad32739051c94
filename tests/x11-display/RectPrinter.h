#pragma once

#include "platform/gfx/Rect.h"

#include <ostream>

namespace Tarvex {

// gtest shows a rectangle that differs as its edges, not its bytes.
inline void PrintTo(const TRect& rect, std::ostream* out)
{
    *out << "{ " << rect.Left << ", " << rect.Top << ", " << rect.Right << ", " << rect.Bottom << " }";
}

} // namespace Tarvex
