/*
 * Checks the list of font families a headless screen offers. SortedFamilyNames drops repeated
 * names and sorts the rest without regard to case; Fonts gives the installed families in that
 * order until SetFonts puts a fixed list in their place.
 */
#include "platform/core/AsciiText.h"
#include "platform/linux/FontconfigFamilies.h"
#include "platform/headless/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace Tarvex {
namespace {

TEST(HeadlessScreenTest, FamilyNamesAreUniqueAndInCaseInsensitiveOrder)
{
    // Of names that differ only in case, the one given first is kept: Arial stays and ARIAL goes.
    const std::vector<std::string> names { "liberation Mono", "DejaVu Sans", "Arial", "dejavu sans", "arial black",
        "DejaVu Sans", "Courier New", "ARIAL" };
    const std::vector<std::string> expected { "Arial", "arial black", "Courier New", "DejaVu Sans", "liberation Mono" };
    EXPECT_EQ(SortedFamilyNames(names), expected);
    EXPECT_TRUE(SortedFamilyNames({}).empty());
}

TEST(HeadlessScreenTest, FontsAreTheInstalledFamilies)
{
    THeadlessScreen screen(640, 480);
    const std::vector<std::string> fonts = screen.Fonts();

    // The set-up script installs these two families.
    EXPECT_NE(std::ranges::find(fonts, "DejaVu Sans"), fonts.end());
    EXPECT_NE(std::ranges::find(fonts, "Liberation Mono"), fonts.end());
    // A strict comparison of the lowered names, so it rules out repeats as well as wrong order.
    for (std::size_t i = 1; i < fonts.size(); ++i)
        EXPECT_LT(AsciiLowered(fonts[i - 1]), AsciiLowered(fonts[i])) << fonts[i - 1] << " before " << fonts[i];
    EXPECT_EQ(screen.Fonts(), fonts);
}

TEST(HeadlessScreenTest, SetFontsReplacesTheList)
{
    THeadlessScreen screen(640, 480);
    screen.SetFonts({ "Courier New", "Arial" });
    // The list comes back in the order given, not sorted.
    EXPECT_EQ(screen.Fonts(), (std::vector<std::string> { "Courier New", "Arial" }));
}

} // namespace
} // namespace Tarvex
