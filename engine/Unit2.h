#pragma once

#include "engine/CellCache.h"
#include "engine/CellKind.h"
#include "engine/MouseTravel.h"
#include "engine/RainTarget.h"
#include "platform/core/Thread.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Rect.h"

#include <array>
#include <cstdint>
#include <string>

namespace Tarvex {

class TSystemServices;

// The rain engine. The constructor reads the settings record and prepares
// the grid and the bitmaps; Resume starts the worker, which hands one frame
// (Step) at a time to the main thread. Every field is written by the frame,
// which runs where TMainThreadQueue::TLent says, never beside the main
// thread's own work; the worker reads Interval and decays the mouse travel. On a
// target that covers its window, a frame first takes the window's new size
// when it has changed since the last one.
class MoveTimer : public TThread {
public:
    static constexpr std::array<std::int32_t, 4> IntervalTable { 150, 30, 10, 0 };
    static constexpr std::array<std::int32_t, 8> CellSizeTable { 8, 12, 16, 24, 36, 48, 72, 90 };

    static constexpr int MaxColCount = 160;
    static constexpr int MaxRowCount = 128;
    static constexpr int GridColumns = 162;
    static constexpr int GridRows = 130;
    static constexpr int DropCapacity = 258;
    static constexpr std::uint8_t Empty = ' ';
    static constexpr std::uint8_t dkTracer = 3;
    static constexpr std::uint8_t dkEraser = 0;

    MoveTimer(TSystemServices& platform, TRainTarget& target, MouseTravelBudget& mouseTravel);
    ~MoveTimer() override;

    // One frame, as the main thread (Synchronize).
    virtual void Step();

    // The stop request: no frame starts after it, and a frame handed off but
    // not yet run is abandoned.
    void Stop() { Terminate(); }

    void ResetScreen();
    void SetMirror(bool mirror);

    void LaunchDrop(std::int32_t level, std::uint8_t kind);
    void AdvanceDrops();

    void ScrollColumns(std::int32_t count);
    void ScrollColumn(std::int32_t column);
    void FlickerCells(std::int32_t count);

    void BuildCharPool();
    std::uint8_t PickGlyph();

    void DrawCell(std::int16_t column, std::int16_t row, std::uint8_t glyph, CellKind kind);
    void SetFontName(const std::string& name);
    void SetFontBold(bool bold);

    void UpdateShock();

    // The state of the effect. Public so that the main window can read
    // Speed and tests can arrange and inspect a frame.
    // The cell drawn afresh and its mirror image, sized to the cell once the
    // settings are read.
    TBitmap GlyphBitmap;
    TBitmap MirrorBitmap;
    std::int16_t ColCount { 0 };
    std::int16_t RowCount { 0 };
    std::int16_t LastDrop { -1 };
    std::int16_t ShockRadius { 0 };
    std::int16_t EraseRadius { 0 };
    std::int16_t ShockCol { 0 };
    std::int16_t ShockRow { 0 };
    std::uint8_t CharGrid[GridColumns][GridRows] {};
    std::uint8_t DropCol[DropCapacity] {};
    std::uint8_t DropRow[DropCapacity] {};
    std::uint8_t DropKind[DropCapacity] {};
    bool SpawnFlag[GridColumns] {};
    bool ShockGrowing { false };
    bool ShockErasing { false };
    bool FlashPhase { false };
    bool MirrorGlyphs { false };
    std::string FontName;
    bool FontBold { false };
    // In pixels, once the constructor has scaled the size read to the
    // screen's density.
    std::int32_t CellSize { 0 };
    std::int32_t FontSize { 0 };
    std::int32_t Shocks { 0 };
    std::int32_t Scrolling { 0 };
    std::int32_t Density { 0 };
    std::int32_t Tracers { 0 };
    std::int32_t Erasers { 0 };
    std::int32_t CustomOften { 0 };
    std::int32_t CustomSubtle { 0 };
    bool FirstFrame { true };
    bool FirstUse { true };
    bool TextA1 { false };
    bool TextA2 { false };
    bool TextA3 { false };
    bool TextA4 { false };
    bool TextA5 { false };
    bool TextA6 { false };
    bool TextA7 { false };
    bool CustomActive { false };
    bool FontFlash { false };
    bool Idle { false };
    std::string CustomText;
    std::string CharPool;
    std::int32_t ShockChance { 0 };
    std::int32_t FlashClock { 0 };
    std::int32_t Speed { 0 };
    std::int32_t Interval { 100 };

protected:
    void Execute() override;

private:
    void ReadSettings();
    // Takes the cell size read, in 96-dpi units, and the font size one less,
    // to pixels at the screen's density.
    void ScaleCellToDensity();
    // The pixels the grid covers, by the target's kind.
    TSize AreaToCover();
    // Columns and rows over the covered area, within the grid's arrays.
    void SizeGrid();
    // The grid follows the area it covers: the window's (gcWindow), or the
    // whole screen's (gcScreen) once the canvas says the screen may have
    // changed (a monitor added or removed).
    void FollowWindow();
    void SizeBitmaps();
    // The cell as the renderer draws it afresh, on the glyph bitmap or, when
    // mirrored, the mirror bitmap.
    const TSurface& RenderCell(std::uint8_t glyph, TColor ink);
    // Draws every glyph the pool and the custom text can show in every ink
    // into the cell cache, so that frames find them there.
    void WarmCells();
    template <typename DrawOne> void ForEachRingCell(std::int16_t radius, DrawOne drawOne);

    TSystemServices& m_platform;
    TRainTarget& m_target;
    const TGridCover m_cover;
    // Read before the settings, since a mirrored start wipes it already.
    TSize m_covered;
    // The canvas's size when the screen was last looked at (gcScreen): the
    // screen changes size with the full-screen form over it, so a new
    // canvas size is the moment to look again.
    TSize m_canvasSeen;
    MouseTravelBudget& m_mouseTravel;
    TCellCache m_cells;
};

} // namespace Tarvex
