// Runs the whole program for a while, as the system would start it, and
// samples what the process holds of the system: GDI objects, windows and
// memory. A figure that grows with the frames drawn is a leak; the run
// fails when GDI objects or windows grow between the first sample taken
// while the rain runs and the last one.
//
//   tarvex-soak [--seconds N] [--frames N] [--every SECONDS] [--mode /s|/a]
//               [--busy]
//
// On Windows it runs with the system's registry, windows and fonts; on
// Linux on the headless backend, at the fastest speed, with first-use
// settings otherwise, or with --busy every level at its maximum, 8-pixel
// cells, mirrored, and the custom text mixed in.

#include "app/Tarvex.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/ProcessResources.h"
#include "platform/ui/Application.h"
#include "platform/ui/Platform.h"

#ifdef _WIN32
#include "platform/ui/SystemPlatform.h"
#else
#include "platform/core/MemoryRegistryStore.h"
#include "platform/core/SeededRandom.h"
#include "platform/headless/Platform.h"
#include "settings/SettingsRecord.h"
#endif

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace Tarvex;
using TClock = std::chrono::steady_clock;

struct TSoakOptions {
    double Seconds { 60 };
    std::uint64_t Frames { 0 }; // 0: no frame limit
    double Every { 1 };
    std::string Mode { "/s" };
    bool Busy { false };
};

std::optional<TSoakOptions> ParseOptions(int argc, char** argv)
{
    TSoakOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
#ifndef _WIN32
        if (name == "--busy") {
            options.Busy = true;
            continue;
        }
#endif
        if (i + 1 >= argc)
            return std::nullopt;
        const char* value = argv[++i];
        char* end = nullptr;
        if (name == "--seconds")
            options.Seconds = std::strtod(value, &end);
        else if (name == "--frames")
            options.Frames = std::strtoull(value, &end, 10);
        else if (name == "--every")
            options.Every = std::strtod(value, &end);
        else if (name == "--mode") {
            options.Mode = value;
            continue;
        } else
            return std::nullopt;
        if (end == value || *end != '\0')
            return std::nullopt;
    }
    if (options.Seconds <= 0 || options.Every <= 0 || (options.Mode != "/s" && options.Mode != "/a"))
        return std::nullopt;
    return options;
}

struct TSample {
    double Seconds;
    std::uint64_t Frames;
    TProcessResources Resources;
};

std::string Figure(const std::optional<int>& value) { return value ? std::to_string(*value) : std::string("-"); }

void PrintSample(const TSample& sample, const TSample* previous)
{
    double fps = 0;
    if (previous && sample.Seconds > previous->Seconds)
        fps = static_cast<double>(sample.Frames - previous->Frames) / (sample.Seconds - previous->Seconds);
    const TProcessResources& r = sample.Resources;
    std::printf("%8.1f %10llu %7.1f %10s %8s %9.1f %9s %9s\n", sample.Seconds,
        static_cast<unsigned long long>(sample.Frames), fps, Figure(r.GdiObjectsLeft).c_str(),
        Figure(r.Windows).c_str(), static_cast<double>(r.ResidentBytes) / (1024.0 * 1024.0),
        Figure(r.ReportedGdiObjects).c_str(), Figure(r.ReportedUserObjects).c_str());
    std::fflush(stdout);
}

std::unique_ptr<TPlatform> MakeSoakPlatform([[maybe_unused]] bool busy)
{
#ifdef _WIN32
    return MakeSystemPlatform({}).Platform;
#else
    struct THeadlessSoak final {
        TMemoryRegistryStore Store;
        TSeededRandom Random;
    };
    // The platform refers to its store and random source; both live as
    // long as the program.
    static THeadlessSoak soak;
    // The first-use choices, stored, except the speed: no pause between
    // frames, so that a long run takes minutes rather than hours.
    using Settings::TSetting;
    const std::pair<TSetting, std::int32_t> numbers[] { { TSetting::FirstUse, 0 }, { TSetting::Speed, 3 },
        { TSetting::Tracers, 4 }, { TSetting::Erasers, 4 }, { TSetting::Density, 4 }, { TSetting::Scrolling, 4 },
        { TSetting::Shocks, 0 }, { TSetting::CustomSubtle, 9 }, { TSetting::CustomOften, 3 }, { TSetting::CellSize, 3 },
        { TSetting::FontBold, 1 }, { TSetting::FontMirror, 1 }, { TSetting::FontFlash, 1 }, { TSetting::TextA1, 1 },
        { TSetting::TextA2, 1 }, { TSetting::TextA3, 0 }, { TSetting::TextA4, 0 }, { TSetting::TextA5, 0 },
        { TSetting::TextA6, 0 }, { TSetting::TextA7, 0 }, { TSetting::Idle, 1 } };
    for (const auto& [setting, value] : numbers)
        soak.Store.Put(Settings::KeyPath, Settings::NameOf(setting), TRegValue::Dword(value));
    if (busy) {
        const std::pair<TSetting, std::int32_t> busiest[] { { TSetting::Tracers, 5 }, { TSetting::Erasers, 5 },
            { TSetting::Density, 9 }, { TSetting::Scrolling, 5 }, { TSetting::Shocks, 5 }, { TSetting::CustomOften, 9 },
            { TSetting::CellSize, 0 }, { TSetting::TextA3, 1 }, { TSetting::TextA4, 1 }, { TSetting::TextA5, 1 },
            { TSetting::TextA6, 1 }, { TSetting::TextA7, 1 } };
        for (const auto& [setting, value] : busiest)
            soak.Store.Put(Settings::KeyPath, Settings::NameOf(setting), TRegValue::Dword(value));
    }
    soak.Store.Put(Settings::KeyPath, "CustomText", TRegValue::String("TARVEX"));
    soak.Store.Put(Settings::KeyPath, "FontName", TRegValue::String("Courier New"));
    return std::make_unique<THeadlessPlatform>(soak.Store, soak.Random);
#endif
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<TSoakOptions> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr,
            "usage: tarvex-soak [--seconds N] [--frames N] [--every SECONDS] [--mode /s|/a] [--busy (Linux)]\n");
        return 2;
    }
    const std::unique_ptr<TPlatform> platform = MakeSoakPlatform(options->Busy);
    std::vector<TSample> samples;
    const TClock::time_point start = TClock::now();
    TClock::time_point nextSample = start;

    std::printf("%8s %10s %7s %10s %8s %9s %9s %9s\n", "seconds", "frames", "fps", "gdi-left", "windows", "rss-MiB",
        "gui-gdi", "gui-user");
    Tarvex::Tarvex(*platform, { options->Mode }, [&](TApplication& application) {
        const TClock::time_point now = TClock::now();
        const std::uint64_t frames = platform->MainThread().CallsRun();
        const double seconds = std::chrono::duration<double>(now - start).count();
        const bool done = seconds >= options->Seconds || (options->Frames > 0 && frames >= options->Frames);
        if (now < nextSample && !done)
            return;
        samples.push_back({ seconds, frames, MeasureProcessResources() });
        PrintSample(samples.back(), samples.size() > 1 ? &samples[samples.size() - 2] : nullptr);
        nextSample += std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(options->Every));
        if (done)
            application.Terminate();
    });

    // The first sample is taken before the window and the engine exist; the
    // second is the first with the rain running.
    if (samples.size() < 3) {
        std::fprintf(stderr, "tarvex-soak: the run ended before it could be compared\n");
        return 1;
    }
    const TSample& first = samples[1];
    const TSample& last = samples.back();
    bool grew = false;
    auto compare = [&](const char* what, const std::optional<int>& before, const std::optional<int>& after,
                       bool fewerIsGrowth) {
        if (!before || !after)
            return;
        const int growth = fewerIsGrowth ? *before - *after : *after - *before;
        std::printf("%s: %d at %.1f s, %d at %.1f s\n", what, *before, first.Seconds, *after, last.Seconds);
        grew = grew || growth > 0;
    };
    compare("GDI objects left", first.Resources.GdiObjectsLeft, last.Resources.GdiObjectsLeft, true);
    compare("windows", first.Resources.Windows, last.Resources.Windows, false);
    std::printf("resident: %.1f MiB at %.1f s, %.1f MiB at %.1f s; frames %llu in %.1f s (%.1f per second)\n",
        static_cast<double>(first.Resources.ResidentBytes) / (1024.0 * 1024.0), first.Seconds,
        static_cast<double>(last.Resources.ResidentBytes) / (1024.0 * 1024.0), last.Seconds,
        static_cast<unsigned long long>(last.Frames - first.Frames), last.Seconds - first.Seconds,
        static_cast<double>(last.Frames - first.Frames) / (last.Seconds - first.Seconds));
    if (grew) {
        std::printf("FAILED: GDI objects or windows grew while the rain ran\n");
        return 1;
    }
    return 0;
}
