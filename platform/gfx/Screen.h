#pragma once

#include <string>
#include <vector>

namespace Tarvex {

// The screen the program runs on: its size in pixels and the names of the
// fonts installed for it.
class TScreen {
public:
    virtual ~TScreen() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual std::vector<std::string> Fonts() const = 0;
};

} // namespace Tarvex
