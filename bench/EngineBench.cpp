// Cost of the engine's frame and of drawing one cell, on the headless
// backend, with a whole-frame memmove as a yardstick from the same run.

#include "engine/BitmapTarget.h"
#include "engine/Unit2.h"
#include "platform/core/MemoryRegistryStore.h"
#include "platform/core/SeededRandom.h"
#include "platform/gfx/BandDamage.h"
#include "platform/gfx/Surface.h"
#include "platform/headless/SystemServices.h"
#include "settings/SettingsRecord.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace Tarvex {
namespace {

// Every level at its top, mirrored, 8-pixel cells.
void StoreBusySettings(TMemoryRegistryStore& store)
{
    using Settings::TSetting;
    const auto path = Settings::KeyPath;
    auto put = [&](TSetting s, std::int32_t v) { store.Put(path, Settings::NameOf(s), TRegValue::Dword(v)); };
    put(TSetting::FirstUse, 0);
    put(TSetting::Speed, 3);
    put(TSetting::Tracers, 5);
    put(TSetting::Erasers, 5);
    put(TSetting::Density, 9);
    put(TSetting::Scrolling, 9);
    put(TSetting::Shocks, 9);
    put(TSetting::CustomSubtle, 9);
    put(TSetting::CustomOften, 9);
    put(TSetting::CellSize, 0);
    store.Put(path, "CustomText", TRegValue::String("TARVEX"));
    store.Put(path, "FontName", TRegValue::String("Courier New"));
    for (TSetting s :
        { TSetting::FontBold, TSetting::FontMirror, TSetting::FontFlash, TSetting::TextA1, TSetting::TextA2,
            TSetting::TextA3, TSetting::TextA4, TSetting::TextA5, TSetting::TextA6, TSetting::TextA7, TSetting::Idle })
        put(s, 1);
}

struct TRig {
    TMemoryRegistryStore Store;
    TSeededRandom Random { 12345 };
    THeadlessSystemServices Services;
    TBitmapTarget Target;
    MouseTravelBudget Travel;
    std::unique_ptr<MoveTimer> Engine;

    TRig(int width, int height, bool busy)
        : Services(Store, Random, width, height)
        , Target(Services.Glyphs(), width, height)
    {
        Random.SetClock([] { return std::uint64_t { 99 }; });
        if (busy)
            StoreBusySettings(Store);
        Engine = std::make_unique<MoveTimer>(Services, Target, Travel);
    }
};

// The floor a frame is held to: memmove of as many bytes as the frame
// wrote into the surfaces, between two buffers of the frame's size, timed
// in the same run. Returns nanoseconds per frame's worth.
double MemmoveFloorNs(int width, int height, std::size_t bytes)
{
    std::vector<std::uint8_t> from(static_cast<std::size_t>(width) * height * 4, 1);
    std::vector<std::uint8_t> to(from.size(), 0);
    bytes = std::min(bytes, from.size());
    constexpr int Rounds = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Rounds; ++i) {
        std::memmove(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / Rounds;
}

void FrameBench(benchmark::State& state, int width, int height, bool busy)
{
    TRig rig(width, height, busy);
    // Past the first frame's fill, with the screen filled with rain.
    for (int i = 0; i < 300; ++i)
        rig.Engine->Step();

    const TSurface& screen = rig.Target.Canvas().Surface();
    const std::uint64_t writtenBefore = screen.PixelsWritten();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        rig.Engine->Step();
        benchmark::ClobberMemory();
    }
    const double frameNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count()
        / static_cast<double>(state.iterations());
    const auto bytesPerFrame = static_cast<std::size_t>(
        (screen.PixelsWritten() - writtenBefore) * 4 / static_cast<std::uint64_t>(state.iterations()));
    const double floorNs = MemmoveFloorNs(width, height, bytesPerFrame);

    // What a window would be sent: the damage taken after each frame,
    // as the presentation takes it (outside the timing).
    TBandDamage damage(rig.Target.Canvas().Surface());
    std::vector<TRect> areas;
    damage.Take(areas);
    constexpr int PresentedFrames = 200;
    std::uint64_t presented = 0;
    std::size_t areaCount = 0;
    for (int i = 0; i < PresentedFrames; ++i) {
        rig.Engine->Step();
        damage.Take(areas);
        areaCount += areas.size();
        for (const TRect& area : areas)
            presented += static_cast<std::uint64_t>(area.Width()) * static_cast<std::uint64_t>(area.Height()) * 4;
    }
    state.counters["presented/frame"] = static_cast<double>(presented / PresentedFrames);
    state.counters["areas/frame"] = static_cast<double>(areaCount) / PresentedFrames;
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes/frame"] = static_cast<double>(bytesPerFrame);
    state.counters["floor_ns"] = floorNs;
    state.counters["x_floor"] = frameNs / floorNs;
}

// Moving one whole frame of the surface with memmove, for scale.
void MemmoveBench(benchmark::State& state, int width, int height, std::size_t bytesPerFrame)
{
    std::vector<std::uint8_t> from(static_cast<std::size_t>(width) * height * 4, 1);
    std::vector<std::uint8_t> to(from.size(), 0);
    const std::size_t bytes = std::min(bytesPerFrame, from.size());
    for (auto _ : state) {
        std::memmove(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_FrameFirstUse1920(benchmark::State& s) { FrameBench(s, 1920, 1080, false); }
void BM_FrameFirstUse1024(benchmark::State& s) { FrameBench(s, 1024, 768, false); }
void BM_FrameBusy1920(benchmark::State& s) { FrameBench(s, 1920, 1080, true); }
BENCHMARK(BM_FrameFirstUse1920);
BENCHMARK(BM_FrameFirstUse1024);
BENCHMARK(BM_FrameBusy1920);

void BM_MemmoveWholeFrame1920(benchmark::State& s) { MemmoveBench(s, 1920, 1080, std::size_t { 1920 } * 1080 * 4); }
BENCHMARK(BM_MemmoveWholeFrame1920);

void DrawCellBench(benchmark::State& state, CellKind kind, bool mirrored)
{
    TRig rig(1024, 768, false);
    rig.Engine->SetMirror(mirrored);
    std::uint8_t glyph = 'A';
    for (auto _ : state) {
        rig.Engine->DrawCell(10, 10, glyph, kind);
        glyph = static_cast<std::uint8_t>(glyph == 'Z' ? 'A' : glyph + 1);
    }
}

void BM_DrawCell(benchmark::State& state)
{
    DrawCellBench(state, static_cast<CellKind>(state.range(0)), state.range(1) != 0);
}
BENCHMARK(BM_DrawCell)->ArgsProduct({ { 0, 1, 2, 3, 4, 5 }, { 0, 1 } })->ArgNames({ "kind", "mirrored" });

// The yardstick for DrawCell: copying one first-use cell (24 x 24) into
// the same screen at the same place, nothing else.
void BM_CopyCell(benchmark::State& state)
{
    TSurface screen(1024, 768);
    TSurface cell(24, 24);
    cell.Fill(cell.Bounds(), 0x008800);
    for (auto _ : state) {
        screen.Copy(cell, cell.Bounds(), TPoint { 240, 240 });
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyCell);

} // namespace
} // namespace Tarvex
