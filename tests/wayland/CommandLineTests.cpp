/*
 * Checks which arguments the Wayland reader accepts and which it turns away. Accepted ones come
 * back in the same structure as on X, with the arguments unchanged, and refused ones end in an
 * ECommandLine whose whole message is compared.
 */
#include "platform/wayland/CommandLine.h"

#include "platform/ui/SystemPlatform.h"

#include <gtest/gtest.h>

namespace Tarvex {
namespace {

// The switches read as on X; what needs another program's window is refused
// with one line, before anything is opened.
TEST(WaylandCommandLine, ReadsTheRainAndDialogModesAsOnX)
{
    struct TCase {
        std::vector<std::string> Given;
        bool Dialog;
    };
    // No arguments at all mean the dialog, and a number attached to /c is accepted, as the dialog
    // does not have to draw in that window.
    const TCase cases[] = { { { "/s" }, false }, { { "-save" }, false }, { { "/a", "77" }, false }, { { "/c" }, true },
        { { "/c:1234" }, true }, { {}, true } };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Given.empty() ? "(none)" : c.Given.front());
        const TX11CommandLine line = ReadWaylandCommandLine(c.Given);
        EXPECT_EQ(line.Arguments, c.Given);
        EXPECT_EQ(line.Dialog, c.Dialog);
        EXPECT_FALSE(line.FollowParentSize);
    }
}

TEST(WaylandCommandLine, RefusesWhatNeedsAnotherProgramsWindow)
{
    const std::string preview = "tarvex: no preview (/p) on Wayland, which shows no other program's window to draw in";
    const std::string xMode = "tarvex: --root and --window-id need an X display; Wayland has no window of another "
                              "program to draw in";
    // The preview is refused in either case of the letter, in its long spelling, and with or
    // without a window number.
    const std::pair<std::vector<std::string>, std::string> refusals[] = {
        { { "/p", "1234" }, preview },
        { { "/P" }, preview },
        { { "-preview", "0x10" }, preview },
        { { "--root" }, xMode },
        { { "--window-id", "7" }, xMode },
        // What X refuses stays refused, in X's words.
        { { "--fast" }, "tarvex: unknown option '--fast' (tarvex --help lists the options)" },
    };
    for (const auto& [given, message] : refusals) {
        SCOPED_TRACE(given.front());
        try {
            ReadWaylandCommandLine(given);
            // Reached only when nothing was thrown; it marks the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted";
        } catch (const ECommandLine& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

} // namespace
} // namespace Tarvex
