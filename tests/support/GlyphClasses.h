#pragma once

// The glyph classes spelled out independently of the engine, for tests that
// check which glyphs a pool holds.

#include <string>

namespace Tarvex::Testing {

inline std::string Bytes(int first, int last)
{
    std::string bytes;
    for (int b = first; b <= last; ++b)
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

inline const std::string Digits = "0123456789";
inline const std::string Capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline const std::string Smalls = "abcdefghijklmnopqrstuvwxyz";

} // namespace Tarvex::Testing
