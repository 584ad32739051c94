// The program's entry on a system with a platform of its own. The command
// line comes split by the C runtime, in the system's ANSI code page, as the
// screen-saver switches are passed.
#include "app/ProgramOptions.h"
#include "app/SettingOverrides.h"
#include "app/Tarvex.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Platform.h"
#include "platform/ui/SystemPlatform.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv)
{
    Tarvex::TProgramOptions options = Tarvex::ReadProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.ExitCode) {
        std::fputs(options.Output.c_str(), *options.ExitCode == 0 ? stdout : stderr);
        return *options.ExitCode;
    }
    Tarvex::TSystemStart start;
    try {
        start = Tarvex::MakeSystemPlatform(std::move(options.Arguments));
    } catch (const Tarvex::ECommandLine& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        // No platform, so no window to say it in (on Linux: no display).
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    const std::unique_ptr<Tarvex::TPlatform> system = std::move(start.Platform);
    Tarvex::TOverriddenPlatform platform(*system, options.Overrides);
    try {
        return Tarvex::Tarvex(platform, std::move(start.Arguments));
    } catch (const std::exception& error) {
        // Only the making of the main window can get here (the loop reports
        // its own errors); there is no window left to report it in.
        platform.Dialogs().ShowError(error.what());
        return 1;
    }
}
