#include "platform/core/AsciiText.h"
#include "platform/win32/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace Tarvex {
namespace {

bool PlainName(const std::string& name)
{
    return std::all_of(
        name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == ' '; });
}

} // namespace

TEST(Win32ScreenTest, FontsAreEachFamilyOnceInCaseInsensitiveOrder)
{
    const std::vector<std::string> fonts = TWin32Screen().Fonts();
    ASSERT_FALSE(fonts.empty());
    // The saver's default face, through the prefix's replacement.
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), "Courier New"), fonts.end());
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), "Liberation Mono"), fonts.end());

    std::vector<std::string> folded;
    for (const std::string& name : fonts)
        folded.push_back(AsciiLowered(name));
    std::vector<std::string> unique = folded;
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << "a name is listed twice";

    // The system's collation places punctuation its own way; among names
    // of letters, digits and spaces it agrees with plain folded order.
    std::vector<std::string> plain;
    for (std::size_t i = 0; i < fonts.size(); ++i)
        if (PlainName(fonts[i]))
            plain.push_back(folded[i]);
    EXPECT_GT(plain.size(), 2u);
    EXPECT_TRUE(std::is_sorted(plain.begin(), plain.end()));
}

} // namespace Tarvex
