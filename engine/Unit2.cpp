#include "engine/Unit2.h"

#include "platform/core/Random.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/SystemServices.h"

#include <algorithm>
#include <cstring>

namespace Tarvex {

MoveTimer::MoveTimer(TSystemServices& platform, TRainTarget& target, MouseTravelBudget& mouseTravel)
    : TThread(platform.MainThread())
    , GlyphBitmap(&platform.Glyphs())
    , MirrorBitmap(&platform.Glyphs())
    , m_platform(platform)
    , m_target(target)
    , m_mouseTravel(mouseTravel)
{
    m_mouseTravel.Reset();

    ReadSettings();
    SetPriority(Idle ? TThreadPriority::tpIdle : TThreadPriority::tpNormal);
    CustomActive = CustomOften > 5 && TextA7;
    BuildCharPool();

    const TScreen& screen = m_platform.Screen();
    ColCount = static_cast<std::int16_t>(std::min(screen.Width() / CellSize, MaxColCount));
    RowCount = static_cast<std::int16_t>(std::min(screen.Height() / CellSize, MaxRowCount));
    FontSize = CellSize - 1;
    ShockChance = 5 * Shocks * Shocks * Shocks;

    SizeBitmaps();
    WarmCells();
    ResetScreen();
    m_platform.Random().Randomize();
}

MoveTimer::~MoveTimer() { TerminateAndWait(); }

void MoveTimer::ResetScreen()
{
    TCanvas& canvas = m_target.Canvas();
    const TScreen& screen = m_platform.Screen();
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = clBlack;
    canvas.Pen.Style = TPenStyle::psClear;
    canvas.Rectangle(0, 0, screen.Width() + 1, screen.Height() + 1);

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
