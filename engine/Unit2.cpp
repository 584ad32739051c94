#include "engine/Unit2.h"

#include "platform/core/Random.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Surface.h"
#include "platform/gfx/SystemServices.h"

#include <algorithm>
#include <cstring>

namespace Tarvex {

namespace {

TSize CanvasSize(TRainTarget& target)
{
    const TSurface& client = target.Canvas().Surface();
    return TSize { client.Width(), client.Height() };
}

} // namespace

MoveTimer::MoveTimer(TSystemServices& platform, TRainTarget& target, MouseTravelBudget& mouseTravel)
    : TThread(platform.MainThread())
    , GlyphBitmap(&platform.Glyphs())
    , MirrorBitmap(&platform.Glyphs())
    , m_platform(platform)
    , m_target(target)
    , m_cover(target.GridCover())
    , m_covered(AreaToCover())
    , m_canvasSeen(CanvasSize(target))
    , m_mouseTravel(mouseTravel)
{
    m_mouseTravel.Reset();

    ReadSettings();
    SetPriority(Idle ? TThreadPriority::tpIdle : TThreadPriority::tpNormal);
    CustomActive = CustomOften > 5 && TextA7;
    BuildCharPool();

    ScaleCellToDensity();
    SizeGrid();
    ShockChance = 5 * Shocks * Shocks * Shocks;

    SizeBitmaps();
    WarmCells();
    ResetScreen();
    m_platform.Random().Randomize();
}

MoveTimer::~MoveTimer() { TerminateAndWait(); }

TSize MoveTimer::AreaToCover()
{
    if (m_cover == TGridCover::gcWindow)
        return CanvasSize(m_target);
    const TScreen& screen = m_platform.Screen();
    return TSize { screen.Width(), screen.Height() };
}

void MoveTimer::SizeGrid()
{
    ColCount = static_cast<std::int16_t>(std::min(m_covered.Width / CellSize, MaxColCount));
    RowCount = static_cast<std::int16_t>(std::min(m_covered.Height / CellSize, MaxRowCount));
}

// Runs inside a frame, so it never meets a window event halfway. The rain
// starts afresh over the new area: the wipe also drops every glyph, drop and
// ring of the old grid, some of which lie beyond the new one. The screen is
// asked only when the canvas has changed size (the full-screen form follows
// the desktop), never every frame: under Wine each question is a request to
// the wine server.
void MoveTimer::FollowWindow()
{
    if (m_cover == TGridCover::gcScreen) {
        const TSize canvas = CanvasSize(m_target);
        if (canvas == m_canvasSeen)
            return;
        m_canvasSeen = canvas;
    }
    const TSize area = AreaToCover();
    if (area == m_covered)
        return;
    m_covered = area;
    SizeGrid();
    ResetScreen();
}

void MoveTimer::ResetScreen()
{
    TCanvas& canvas = m_target.Canvas();
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = clBlack;
    canvas.Pen.Style = TPenStyle::psClear;
    canvas.Rectangle(0, 0, m_covered.Width + 1, m_covered.Height + 1);

    TRandom& random = m_platform.Random();
    for (int column = 0; column <= MaxColCount; ++column) {
        SpawnFlag[column] = random.RandomBelow(3) == 0;
        std::memset(CharGrid[column], Empty, MaxRowCount + 1);
    }

    ShockGrowing = false;
    ShockErasing = false;
    LastDrop = -1;
}

void MoveTimer::SetMirror(bool mirror)
{
    if (mirror == MirrorGlyphs)
        return;
    MirrorGlyphs = mirror;
    ResetScreen();
}

} // namespace Tarvex
