#include "engine/Unit2.h"

#include "platform/core/Random.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/SystemServices.h"

namespace Tarvex {

namespace {
// Blacked once, whatever the screen size.
constexpr TRect FirstFrameFill { 0, 0, 2100, 2100 };
constexpr std::int32_t FlashPeriod = 200;
}

void MoveTimer::Execute()
{
    while (!Terminated()) {
        if (!Synchronize([this] { Step(); }))
            break;
        if (Interval > 0)
            Pause(Interval);
        m_mouseTravel.Decay();
    }
}

void MoveTimer::Step()
{
    TRandom& random = m_platform.Random();
    FollowWindow();

    if (FirstFrame) {
        FirstFrame = false;
        TCanvas& canvas = m_target.Canvas();
        canvas.Brush.Color = clBlack;
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.FillRect(FirstFrameFill);
    }

    FlickerCells(random.RandomBelow(ColCount + 1));
    ScrollColumns(random.RandomBelow((Scrolling * Scrolling * ColCount + 24) / 25));

    const bool spawn = random.RandomBelow(10) < Density + 1;
    SpawnFlag[random.RandomBelow(ColCount + 1)] = spawn;

    LaunchDrop(Tracers, dkTracer);
    LaunchDrop(Erasers, dkEraser);
    AdvanceDrops();
    UpdateShock();

    FlashClock += Interval;
    if (FlashClock > FlashPeriod) {
        FlashClock -= FlashPeriod;
        FlashPhase = !FlashPhase;
    }
}

} // namespace Tarvex
