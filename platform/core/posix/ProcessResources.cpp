/*
 * Reads the process's resident memory from procfs; when statm cannot be opened or parsed,
 * ResidentBytes keeps the value a new TProcessResources starts with.
 */
#include "platform/core/ProcessResources.h"

#include <fstream>
#include <unistd.h>

namespace Tarvex {

TProcessResources MeasureProcessResources()
{
    TProcessResources resources;
    // statm: total and resident size, in pages.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    if (statm >> size >> resident)
        resources.ResidentBytes = resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    return resources;
}

} // namespace Tarvex
