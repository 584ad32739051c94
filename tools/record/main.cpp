#include "tools/record/Progress.h"
#include "tools/record/RecordError.h"
#include "tools/record/RecordOptions.h"
#include "tools/record/Recorder.h"
#include "tools/record/SettingsSource.h"

#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

using namespace Tarvex;

int main(int argc, char** argv)
{
    std::vector<std::string_view> args(argv + 1, argv + argc);
    TParsedOptions parsed = ParseRecordOptions(args);
    if (parsed.Options.Help) {
        std::cout << RecordUsage();
        return static_cast<int>(TExitCode::Success);
    }
    if (!parsed.Ok()) {
        std::cerr << "tarvex-record: " << parsed.Error << '\n';
        return static_cast<int>(TExitCode::BadArguments);
    }

    try {
        auto store = LoadRecordSettings(parsed.Options.Settings, std::cerr);
        Record(parsed.Options, *store, std::cerr, StderrIsTerminal());
    } catch (const ERecordError& error) {
        std::cerr << "tarvex-record: " << error.what() << '\n';
        return static_cast<int>(error.Code());
    } catch (const std::exception& error) {
        std::cerr << "tarvex-record: " << error.what() << '\n';
        return static_cast<int>(TExitCode::Failed);
    }
    return static_cast<int>(TExitCode::Success);
}
