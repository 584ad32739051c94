/*
 * Checks how the arguments that start a screen saver are read: a mode letter, a strict decimal
 * number, and the window number that goes with the switch. Tables of cases are run through free
 * functions, and one test reads the letter through a component built by the rig. Text that does
 * not qualify gives an empty letter or an empty optional, not an exception.
 */
#include "host/CommandLine.h"
#include "HostRig.h"

#include <gtest/gtest.h>

namespace Tarvex::Testing {
namespace {

TEST(ModeLetter, IsTheSecondCharacterOfTheFirstArgumentUpperCased)
{
    // Position alone decides: "/save" gives S just as "/s" does, and "s" has no second character,
    // so its letter is empty.
    const struct {
        const char* Argument;
        const char* Letter;
    } cases[] = {
        { "/s", "S" },
        { "-S", "S" },
        { "/save", "S" },
        { "/c:1234", "C" },
        { "/p", "P" },
        { "/P", "P" },
        { "-a", "A" },
        { "s", "" },
        { "", "" },
        { "/1", "1" },
        // Only ASCII letters change: a Latin-1 e-acute stays as it is.
        { "/\xE9", "\xE9" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModeLetterOf(c.Argument), c.Letter) << "argument '" << c.Argument << "'";
}

TEST(ModeLetter, TheComponentReadsTheFirstArgumentOnly)
{
    // The "/s" in second place must not count: "x" is the first argument and is one character
    // long, so the letter is empty.
    THostRig rig({ .Arguments = { "x", "/s" }, .SetUp = [](THostForm& form) { form.Saver->SetAutoEnable(false); } });
    EXPECT_EQ(rig.Saver().ModeLetter(), "");
    THostRig save({ .Arguments = { "/save" }, .SetUp = [](THostForm& form) { form.Saver->SetAutoEnable(false); } });
    EXPECT_EQ(save.Saver().ModeLetter(), "S");
}

TEST(ReadDecimal, TakesASignAndDigitsThatFitThirtyTwoBits)
{
    // The lowest value is written as -2147483647 - 1 because the literal 2147483648 does not fit a
    // 32-bit int before the minus is applied. One past the top gives no value, neither wrapped nor
    // clamped.
    const struct {
        const char* Text;
        std::optional<std::int32_t> Value;
    } cases[] = {
        { "4660", 4660 },
        { "0", 0 },
        { "-1", -1 },
        { "+17", 17 },
        { "007", 7 },
        { "2147483647", 2147483647 },
        { "-2147483648", -2147483647 - 1 },
        { "2147483648", std::nullopt },
        { "", std::nullopt },
        { "-", std::nullopt },
        { "+-5", std::nullopt },
        { " 12", std::nullopt },
        { "12 ", std::nullopt },
        { "12a", std::nullopt },
        { "0x10", std::nullopt },
        { "$10", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadDecimal(c.Text), c.Value) << "text '" << c.Text << "'";
}

TEST(SwitchWindow, IsTheNumberAfterTheColonElseTheSecondArgument)
{
    // The second argument counts only when the first has no colon: "/c:1234" with "99" gives 1234,
    // while "/config" with "77" gives 77.
    const struct {
        const char* First;
        const char* Second;
        std::optional<std::int32_t> Window;
    } cases[] = {
        { "/c:1234", "", 1234 },
        { "/c", "1234", 1234 },
        { "/c:1234", "99", 1234 },
        { "-c:-2", "", -2 },
        { "/c", "", std::nullopt },
        { "/c:12ab", "", std::nullopt },
        // A colon names the window by itself: no number there is none at all.
        { "/c:", "1234", std::nullopt },
        { "/config", "77", 77 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SwitchWindow(c.First, c.Second), c.Window) << "'" << c.First << "' '" << c.Second << "'";
}

} // namespace
} // namespace Tarvex::Testing
