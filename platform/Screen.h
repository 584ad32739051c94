#pragma once

namespace Tarvex {

// The screen the program runs on: its size in pixels.
class TScreen {
public:
    virtual ~TScreen() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

} // namespace Tarvex
