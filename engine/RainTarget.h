#pragma once

namespace Tarvex {

class TCanvas;

// The window the rain is drawn on: its canvas and its height in pixels.
class TRainTarget {
public:
    virtual ~TRainTarget() = default;
    virtual TCanvas& Canvas() = 0;
    virtual int Height() const = 0;
};

} // namespace Tarvex
