#pragma once

#include "settings/SettingOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace Tarvex {

// The command line as the program reads it before anything is opened:
// the arguments left for the platform and the host, the settings of this
// run, and whether the program ends at once (help, version, a fault).
struct TProgramOptions {
    std::vector<std::string> Arguments;
    Settings::TOverrides Overrides;
    // End now with this code, after writing Output (to the standard output
    // for 0, to the error output otherwise).
    std::optional<int> ExitCode;
    std::string Output;
};

// Each system has its own conventions (app/options).
TProgramOptions ReadProgramOptions(std::vector<std::string> arguments);

} // namespace Tarvex
