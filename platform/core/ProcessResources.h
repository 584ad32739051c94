#pragma once

#include <cstdint>
#include <optional>

namespace Tarvex {

// What the running process holds of the system, for soak runs that look
// for leaks. Fields a backend cannot tell are empty.
struct TProcessResources {
    // Physical memory in use by the process.
    std::uint64_t ResidentBytes { 0 };
    // How many more GDI objects the process could make before the system
    // refuses: found by making regions until it does, then freeing them.
    // The quota is fixed, so a falling figure is a GDI leak, whether or not
    // the system counts objects per process.
    std::optional<int> GdiObjectsLeft;
    // Windows the process owns, top-level and child.
    std::optional<int> Windows;
    // The system's own per-process GDI and USER counts (GetGuiResources);
    // some systems answer 0 without counting.
    std::optional<int> ReportedGdiObjects;
    std::optional<int> ReportedUserObjects;
};

// Measures the calling process. Call it from the thread that draws: the
// GDI probe briefly leaves no room for other GDI objects.
TProcessResources MeasureProcessResources();

} // namespace Tarvex
