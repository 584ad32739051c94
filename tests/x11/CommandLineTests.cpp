#include "platform/x11/CommandLine.h"

#include <gtest/gtest.h>

namespace Tarvex {
namespace {

constexpr TWindowHandle Root = 0x4A3;

struct TCase {
    const char* Name;
    std::vector<std::string> Given;
    std::optional<std::string> ScreenSaverWindow;
    std::vector<std::string> Host;
    bool Dialog;
    bool Follow;
};

class X11CommandLine : public testing::TestWithParam<TCase> { };

TEST_P(X11CommandLine, ReadsAsTheHostExpects)
{
    const TCase& c = GetParam();
    const TX11CommandLine line = ReadX11CommandLine(c.Given, Root, c.ScreenSaverWindow);
    EXPECT_EQ(line.Arguments, c.Host);
    EXPECT_EQ(line.Dialog, c.Dialog);
    EXPECT_EQ(line.FollowParentSize, c.Follow);
}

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
        TCase { "WindowIdWithoutIdEndsAsAPreviewWithout", { "--window-id" }, {}, { "/p", "" }, false, true },
        TCase { "OtherOptionsAreTheDialogAsOnWindows", { "--rooted" }, {}, { "--rooted" }, true, false }),
    [](const testing::TestParamInfo<TCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Tarvex
