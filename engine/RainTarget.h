#pragma once

namespace Tarvex {

class TCanvas;

// What the rain's grid covers: the whole screen, as it was at start; or the
// window's client area, at every size the window takes.
enum class TGridCover { gcScreen, gcWindow };

// The window the rain is drawn on: its canvas, which always has the client
// area's size, and its height in pixels.
class TRainTarget {
public:
    virtual ~TRainTarget() = default;
    virtual TCanvas& Canvas() = 0;
    virtual int Height() const = 0;
    // Over the client area when the window follows another program's
    // window, so that the rain fills it at every size it takes.
    virtual TGridCover GridCover() const { return TGridCover::gcScreen; }
    // Whether the cells keep their size in 96-dpi units at the screen's
    // density; when not, a cell is as many pixels as its size says.
    virtual bool CellsFollowDensity() const { return true; }
};

} // namespace Tarvex
