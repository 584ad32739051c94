/*
 * Checks how ReadX11CommandLine turns the X11 program's arguments, and a window the screen saver
 * daemon may have given, into the arguments the host reads. One table holds accepted lines with
 * the host arguments, the dialog flag and the flag for following the parent's size. The other
 * holds refused lines, each with the exact text of the ECommandLine it must throw.
 */
#include "platform/x11/CommandLine.h"

#include "platform/ui/SystemPlatform.h"

#include <gtest/gtest.h>

namespace Tarvex {
namespace {

// 1187 in decimal, the number the rows expect where neither an option nor the daemon names a
// window.
constexpr TWindowHandle Root = 0x4A3;

struct TCase {
    const char* Name;
    std::vector<std::string> Given;
    // Counts only beside --root without --window-id; no value stands for a daemon that gave none.
    std::optional<std::string> ScreenSaverWindow;
    // What WithRoot returns: a window from --root or --window-id has become "/p" and a decimal
    // number, other switches keep their spelling.
    std::vector<std::string> Host;
    bool Dialog;
    bool Follow;
};

class X11CommandLine : public testing::TestWithParam<TCase> { };

// The root window is not given to the reader but filled in afterwards by WithRoot, so a line can
// be read before the root is known.
TEST_P(X11CommandLine, ReadsAsTheHostExpects)
{
    const TCase& c = GetParam();
    const TX11CommandLine line = ReadX11CommandLine(c.Given, c.ScreenSaverWindow);
    EXPECT_EQ(line.WithRoot(Root), c.Host);
    EXPECT_EQ(line.Dialog, c.Dialog);
    EXPECT_EQ(line.FollowParentSize, c.Follow);
}

// The window is the one from --window-id if given, else the daemon's, else the root, whichever
// order the options come in. Hexadecimal after a preview switch becomes decimal, 0x1234 giving
// 4660, but a malformed number, or 0x80000000, which needs a 32nd bit, is passed on as it stands.
// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, X11CommandLine,
    testing::Values(TCase { "NoSwitchIsTheDialog", {}, {}, {}, true, false },
        TCase { "ConfigureIsTheDialog", { "/c" }, {}, { "/c" }, true, false },
        TCase { "ConfigureWithAParentIsTheDialog", { "/c:1234" }, {}, { "/c:1234" }, true, false },
        TCase { "SaverIsRainAsItStands", { "-S" }, {}, { "-S" }, false, false },
        TCase { "PasswordIsNoDialog", { "/a", "77" }, {}, { "/a", "77" }, false, false },
        TCase { "PreviewDecimalStays", { "/p", "4660" }, {}, { "/p", "4660" }, false, false },
        TCase { "PreviewHexBecomesDecimal", { "/p", "0x1234" }, {}, { "/p", "4660" }, false, false },
        TCase { "PreviewUpperHex", { "/P", "0X1A" }, {}, { "/P", "26" }, false, false },
        TCase { "PreviewBadHexStaysForTheHostToRefuse", { "/p", "0x12zz" }, {}, { "/p", "0x12zz" }, false, false },
        TCase { "PreviewHexTooWideStays", { "/p", "0x80000000" }, {}, { "/p", "0x80000000" }, false, false },
        TCase { "RootWithoutDaemonIsTheRoot", { "--root" }, {}, { "/p", "1187" }, false, true },
        TCase { "RootOneDash", { "-root" }, {}, { "/p", "1187" }, false, true },
        TCase { "RootInTheDaemonsWindow", { "--root" }, "0x200005", { "/p", "2097157" }, false, true },
        TCase { "WindowId", { "--window-id", "0x400001" }, {}, { "/p", "4194305" }, false, true },
        TCase { "WindowIdOneDashDecimal", { "-window-id", "99" }, {}, { "/p", "99" }, false, true },
        TCase { "WindowIdWithEquals", { "--window-id=0x10" }, {}, { "/p", "16" }, false, true },
        TCase { "WindowIdBeforeTheDaemonsWindow", { "--window-id", "7" }, "0x99", { "/p", "7" }, false, true },
        TCase { "WindowsSwitchWithDashAndParent", { "-c:77" }, {}, { "-c:77" }, true, false },
        // A first argument's second character is its mode, dashed or not.
        TCase { "SaveWordIsFullScreen", { "-save" }, {}, { "-save" }, false, false },
        TCase { "PreviewWordTakesAHexWindow", { "-Preview", "0x1A" }, {}, { "-Preview", "26" }, false, false },
        TCase { "ConfigWordIsTheDialog", { "-config" }, {}, { "-config" }, true, false },
        // xscreensaver-settings' preview: the programs line plus --window-id.
        TCase { "RootWithWindowIdIsThatWindow", { "--root", "--window-id", "0x600B16" }, {}, { "/p", "6294294" }, false,
            true },
        TCase { "WindowIdWithRootAfterIt", { "-window-id", "9", "-root" }, "0x99", { "/p", "9" }, false, true }),
    [](const testing::TestParamInfo<TCase>& info) { return std::string(info.param.Name); });

// Refused before anything is opened, with one line that names the fault.
TEST(X11CommandLineRefusal, NamesTheOptionAtFault)
{
    struct TRefusal {
        std::vector<std::string> Given;
        const char* Message;
    };
    // The same bad numbers that pass untouched after /p are refused after --window-id. Messages
    // name an option with two dashes even when it was given with one, as for "-window-id". A word
    // such as -save counts as a mode only when it comes first: after /s it is unknown, and so is
    // --save anywhere.
    const TRefusal refusals[] = {
        { { "--rooted" }, "tarvex: unknown option '--rooted' (tarvex --help lists the options)" },
        { { "/s", "-fast" }, "tarvex: unknown option '-fast' (tarvex --help lists the options)" },
        { { "--" }, "tarvex: unknown option '--' (tarvex --help lists the options)" },
        { { "--root=1" }, "tarvex: --root takes no value" },
        { { "--window-id" }, "tarvex: --window-id needs a value: a window id, decimal or 0x hexadecimal" },
        { { "--window-id", "0x" }, "tarvex: --window-id takes a window id, decimal or 0x hexadecimal, not '0x'" },
        { { "-window-id", "12ab" }, "tarvex: --window-id takes a window id, decimal or 0x hexadecimal, not '12ab'" },
        { { "--window-id", "0x80000000" },
            "tarvex: --window-id takes a window id, decimal or 0x hexadecimal, not '0x80000000'" },
        { { "/s", "-save" }, "tarvex: unknown option '-save' (tarvex --help lists the options)" },
        { { "-quiet" }, "tarvex: unknown option '-quiet' (tarvex --help lists the options)" },
        { { "--save" }, "tarvex: unknown option '--save' (tarvex --help lists the options)" },
        { { "--root", "--window-id", "0x600B16", "/s" }, "tarvex: '/s' cannot go with --root" },
        { { "/s", "--root" }, "tarvex: '/s' cannot go with --root" },
        { { "--window-id", "5", "/p", "6" }, "tarvex: '/p' cannot go with --window-id" },
    };
    for (const TRefusal& refusal : refusals) {
        // Needs at least one argument in each row, since front() of an empty vector is undefined.
        SCOPED_TRACE(refusal.Given.front());
        try {
            // A normal return falls through to the failure below; an exception of another type
            // passes the catch and fails the test too.
            ReadX11CommandLine(refusal.Given, std::nullopt);
            ADD_FAILURE() << "accepted";
        } catch (const ECommandLine& error) {
            EXPECT_STREQ(error.what(), refusal.Message);
        }
    }
}

} // namespace
} // namespace Tarvex
