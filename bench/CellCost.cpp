// What drawing one cell costs next to copying one cell's pixels, on the
// backend this is built for (FreeType here, GDI on Windows), for every kind
// and both orientations. Google Benchmark is only here for the native build,
// so this times itself: rounds of many calls, interleaved with rounds of the
// copy, and the median of each.
//
//   tarvex-cellcost [--calls N] [--rounds R]

#include "engine/BitmapTarget.h"
#include "engine/Unit2.h"
#include "platform/core/MemoryRegistryStore.h"
#include "platform/core/SeededRandom.h"
#include "platform/gfx/Surface.h"
#include "tests/support/EngineTestPlatform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Tarvex {
namespace {

using TClock = std::chrono::steady_clock;

struct TOptions {
    int Calls { 100000 };
    int Rounds { 7 };
};

bool ParseOptions(int argc, char** argv, TOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        int* target = nullptr;
        if (std::strcmp(argv[i], "--calls") == 0)
            target = &options.Calls;
        else if (std::strcmp(argv[i], "--rounds") == 0)
            target = &options.Rounds;
        if (!target || i + 1 >= argc)
            return false;
        *target = std::atoi(argv[++i]);
        if (*target <= 0)
            return false;
    }
    return true;
}

template <typename TCall> double NanosecondsPerCall(int calls, TCall&& call)
{
    const auto start = TClock::now();
    for (int i = 0; i < calls; ++i)
        call(i);
    return std::chrono::duration<double, std::nano>(TClock::now() - start).count() / calls;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

const char* KindName(CellKind kind)
{
    switch (kind) {
    case CellKind::ckBlank:
        return "blank";
    case CellKind::ckTrail:
        return "trail";
    case CellKind::ckNormal:
        return "normal";
    case CellKind::ckHead:
        return "head";
    case CellKind::ckShock:
        return "shock";
    case CellKind::ckShockClear:
        return "shock clear";
    }
    return "?";
}

int Run(const TOptions& options)
{
    // First-use settings on a 1024 x 768 screen: 24-pixel cells.
    TMemoryRegistryStore store;
    TSeededRandom random(12345);
    Testing::TEngineTestPlatform platform(store, random, 1024, 768);
    TBitmapTarget target(platform.Glyphs(), 1024, 768);
    MouseTravelBudget travel;
    MoveTimer engine(platform, target, travel);
    TSurface& screen = target.Canvas().Surface();

    // The yardstick: one cell's pixels copied to the same place.
    TSurface cell(engine.CellSize, engine.CellSize);
    cell.Fill(cell.Bounds(), 0x008800);
    const TPoint at { 10 * engine.CellSize, 10 * engine.CellSize };
    const auto copyRound = [&] {
        return NanosecondsPerCall(options.Calls, [&](int) { screen.Copy(cell, cell.Bounds(), at); });
    };

    std::printf("cell %d x %d, %d calls a round, median of %d rounds\n", engine.CellSize, engine.CellSize,
        options.Calls, options.Rounds);
    std::printf("%-12s %-9s %12s %12s %7s\n", "kind", "mirrored", "DrawCell ns", "copy ns", "ratio");
    double worst = 0;
    for (const bool mirrored : { false, true }) {
        engine.SetMirror(mirrored);
        for (int k = 0; k <= static_cast<int>(CellKind::ckShockClear); ++k) {
            const auto kind = static_cast<CellKind>(k);
            // Cells are drawn afresh the first time (the mirrored ones
            // only after the change of orientation); not what is timed.
            for (int i = 0; i < 26; ++i)
                engine.DrawCell(10, 10, static_cast<std::uint8_t>('A' + i), kind);
            std::vector<double> draws;
            std::vector<double> copies;
            for (int round = 0; round < options.Rounds; ++round) {
                draws.push_back(NanosecondsPerCall(options.Calls,
                    [&](int i) { engine.DrawCell(10, 10, static_cast<std::uint8_t>('A' + i % 26), kind); }));
                copies.push_back(copyRound());
            }
            const double draw = Median(draws);
            const double copy = Median(copies);
            worst = std::max(worst, draw / copy);
            std::printf(
                "%-12s %-9s %12.1f %12.1f %7.2f\n", KindName(kind), mirrored ? "yes" : "no", draw, copy, draw / copy);
        }
    }
    std::printf("largest ratio %.2f\n", worst);
    return 0;
}

} // namespace
} // namespace Tarvex

int main(int argc, char** argv)
{
    Tarvex::TOptions options;
    if (!Tarvex::ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--calls N] [--rounds R]\n", argv[0]);
        return 2;
    }
    return Tarvex::Run(options);
}
