#include "app/ProgramOptions.h"

#include <utility>

namespace Tarvex {

// Windows starts a saver with its switches alone; the settings record is
// the only place settings come from.
TProgramOptions ReadProgramOptions(std::vector<std::string> arguments)
{
    return TProgramOptions { std::move(arguments), {}, std::nullopt, {} };
}

} // namespace Tarvex
