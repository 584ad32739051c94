/*
 * Checks how ChooseDesktopBackend turns a command line, the presence of a Wayland display and a
 * build with or without the Wayland backend into a backend and the arguments left over. Accepted
 * lines are rows of a table, and each row runs as a test of its own. Refused lines go through one
 * plain test, which expects an ECommandLine with an exact message.
 */
#include "platform/desktop/BackendChoice.h"

#include "platform/ui/SystemPlatform.h"

#include <gtest/gtest.h>

namespace Tarvex {
namespace {

constexpr TDesktopBackend X11 = TDesktopBackend::X11;
constexpr TDesktopBackend Wayland = TDesktopBackend::Wayland;

struct TCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* Name;
    std::vector<std::string> Given;
    bool WaylandDisplay;
    bool WaylandBuilt;
    TDesktopBackend Backend;
    // What remains after the choice, in the order given. The options that force a backend are
    // taken out, so "--x11", "/s" leaves "/s", while "--root" and "--window-id" stay in place.
    std::vector<std::string> Left;
};

class DesktopBackendChoice : public testing::TestWithParam<TCase> { };

TEST_P(DesktopBackendChoice, DrawsWhereTheLineAndTheSessionSay)
{
    const TCase& c = GetParam();
    const TBackendChoice choice = ChooseDesktopBackend(c.Given, c.WaylandDisplay, c.WaylandBuilt);
    // EXPECT rather than ASSERT, so a wrong backend does not hide wrong arguments.
    EXPECT_EQ(choice.Backend, c.Backend);
    EXPECT_EQ(choice.Arguments, c.Left);
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopBackendChoice,
    testing::Values(TCase { "WaylandSessionIsWayland", { "/s" }, true, true, Wayland, { "/s" } },
        TCase { "XSessionIsX", { "/s" }, false, true, X11, { "/s" } },
        TCase { "WithoutTheBackendAWaylandSessionIsX", { "/s" }, true, false, X11, { "/s" } },
        TCase { "RootIsX", { "--root" }, true, true, X11, { "--root" } },
        TCase { "WindowIdOneDashIsX", { "-window-id", "0x20" }, true, true, X11, { "-window-id", "0x20" } },
        TCase { "WindowIdWithEqualsIsX", { "--window-id=9" }, true, true, X11, { "--window-id=9" } },
        TCase { "ForcedX", { "--x11", "/s" }, true, true, X11, { "/s" } },
        TCase { "ForcedXOneDashAfterTheMode", { "/c", "-x11" }, true, true, X11, { "/c" } },
        TCase { "ForcedWaylandWithoutItsSession", { "/s", "--wayland" }, false, true, Wayland, { "/s" } },
        TCase { "ForcedTwiceTheSame", { "--wayland", "-wayland" }, false, true, Wayland, {} },
        TCase { "ForcedXWithRoot", { "--root", "--x11" }, true, true, X11, { "--root" } },
        // Windows' switches are no options, whatever follows the dash.
        TCase { "DashedSwitchStays", { "-s" }, true, true, Wayland, { "-s" } }),
    [](const testing::TestParamInfo<TCase>& info) { return std::string(info.param.Name); });

TEST(DesktopBackendRefusal, NamesWhatCannotBe)
{
    struct TRefusal {
        std::vector<std::string> Given;
        bool WaylandBuilt;
        const char* Message;
    };
    const TRefusal refusals[] = {
        { { "--x11", "--wayland" }, true, "tarvex: --x11 and --wayland cannot go together" },
        { { "--wayland", "/s" }, false, "tarvex: this tarvex was built without its Wayland backend" },
        { { "--wayland", "--root" }, true, "tarvex: --root names an X window and cannot go with --wayland" },
        { { "-window-id", "5", "--wayland" }, true,
            "tarvex: --window-id names an X window and cannot go with --wayland" },
        { { "--x11=1" }, true, "tarvex: --x11 takes no value" },
    };
    for (const TRefusal& refusal : refusals) {
        // Names the failing entry by its first argument, so Given must not be empty.
        SCOPED_TRACE(refusal.Given.front());
        try {
            // The display is given as present throughout, so no refusal here can come from a
            // missing session.
            ChooseDesktopBackend(refusal.Given, true, refusal.WaylandBuilt);
            ADD_FAILURE() << "accepted";
        } catch (const ECommandLine& error) {
            // The whole text must match. Messages spell options with two dashes even when one was
            // typed, as "-window-id" shows.
            EXPECT_STREQ(error.what(), refusal.Message);
        }
    }
}

} // namespace
} // namespace Tarvex
