// The Linux program's options: xscreensaver's settings options, --help and
// --version. Any command line gives the arguments left over and the
// settings for the run, or an exit code with its text; nothing is printed.

#include "app/ProgramOptions.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Tarvex;
    std::vector<std::string> arguments = Fuzz::ArgumentsOf(data, size);
    const std::size_t given = arguments.size();
    const TProgramOptions options = ReadProgramOptions(std::move(arguments));
    if (options.ExitCode) {
        Fuzz::Check(*options.ExitCode == 0 || *options.ExitCode == 2, "ends with 0 or 2");
        Fuzz::Check(!options.Output.empty() && options.Output.ends_with('\n'), "ends with a line to show");
        return 0;
    }
    Fuzz::Check(options.Output.empty(), "a run shows nothing");
    Fuzz::Check(options.Arguments.size() <= given, "no argument is made up");
    return 0;
}
