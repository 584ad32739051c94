// The X11 program's command line: Windows' switches and xscreensaver's
// --root and --window-id, read without a display. Any command line gives
// the host's switches or an ECommandLine of one line.

#include "fuzz/FuzzInput.h"
#include "platform/ui/SystemPlatform.h"
#include "platform/x11/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Tarvex;
    std::vector<std::string> arguments = Fuzz::ArgumentsOf(data, size);
    // The first argument, when it starts with '=', stands for
    // $XSCREENSAVER_WINDOW.
    std::optional<std::string> screenSaverWindow;
    if (!arguments.empty() && arguments.front().starts_with('=')) {
        screenSaverWindow = arguments.front().substr(1);
        arguments.erase(arguments.begin());
    }
    try {
        const TX11CommandLine line = ReadX11CommandLine(arguments, screenSaverWindow);
        if (line.OnRootWindow) {
            Fuzz::Check(line.FollowParentSize && line.WithRoot(0x2A) == std::vector<std::string> { "/p", "42" },
                "the root window's preview");
        } else if (line.FollowParentSize) {
            Fuzz::Check(line.Arguments.size() == 2 && line.Arguments[0] == "/p", "xscreensaver's modes preview");
        } else {
            Fuzz::Check(line.Arguments.size() <= arguments.size(), "no switch is made up");
        }
    } catch (const ECommandLine& error) {
        const std::string_view message = error.what();
        Fuzz::Check(message.starts_with("tarvex: "), "a refusal names the program");
    }
    return 0;
}
