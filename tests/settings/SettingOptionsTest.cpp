/*
 * Checks how command-line arguments are split into setting overrides, arguments left for others,
 * and an error text. Two tables give the forms accepted and the messages for those refused. The
 * last test reads the program's own help text and feeds the options it lists back to
 * ReadSettingOptions, which ties the help, the accepted ranges and the Values table together.
 */
#include "settings/SettingOptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Tarvex::Settings {
namespace {

using TArgs = std::vector<std::string>;

// Options may have one dash or two, and a value may follow an equals sign or be the next argument.
// Repeated options are all kept in the order given, so it is left to whoever applies them which
// one wins.
TEST(SettingOptions, ReadsEachFormAndLeavesTheRestInOrder)
{
    struct TCase {
        TArgs Given;
        std::vector<TOverride> Overrides;
        TArgs Rest;
    };
    // Taken arguments vanish from between the others without disturbing their order: from
    // "--window-id 0x40 --idle --rooted" only "--idle" is removed, and 0x40 stays behind the
    // option it belongs to.
    const TCase cases[] = {
        { { "--speed", "3" }, { { TSetting::Speed, 3 } }, {} },
        { { "-density=9" }, { { TSetting::Density, 9 } }, {} },
        { { "--cell-size=0", "-shocks", "5" }, { { TSetting::CellSize, 0 }, { TSetting::Shocks, 5 } }, {} },
        { { "--no-mirror", "-bold" }, { { TSetting::FontMirror, false }, { TSetting::FontBold, true } }, {} },
        { { "--custom-text", "" }, { { TSetting::CustomText, std::string() } }, {} },
        // A text is taken as it stands, dashes and equals signs too.
        { { "--custom-text", "-x=y" }, { { TSetting::CustomText, std::string("-x=y") } }, {} },
        { { "--font=DejaVu Sans Mono" }, { { TSetting::FontName, std::string("DejaVu Sans Mono") } }, {} },
        { { "--speed", "1", "--speed", "2" }, { { TSetting::Speed, 1 }, { TSetting::Speed, 2 } }, {} },
        // The mode's switches and options, and ones nobody knows, are left.
        { { "/s", "--tracers", "0", "/x" }, { { TSetting::Tracers, 0 } }, { "/s", "/x" } },
        { { "--window-id", "0x40", "--idle", "--rooted" }, { { TSetting::Idle, true } },
            { "--window-id", "0x40", "--rooted" } },
        { { "-p", "-5" }, {}, { "-p", "-5" } },
        // A mode's word is no setting; the settings after it still are.
        { { "-save", "-speed", "1" }, { { TSetting::Speed, 1 } }, { "-save" } },
    };
    for (const TCase& c : cases) {
        std::ostringstream given;
        // The quotes make empty arguments and those with spaces visible in a failure's trace.
        for (const std::string& argument : c.Given)
            given << '"' << argument << "\" ";
        SCOPED_TRACE(given.str());
        const TOptionReading reading = ReadSettingOptions(c.Given);
        EXPECT_EQ(reading.Error, "");
        EXPECT_EQ(reading.Overrides, c.Overrides);
        EXPECT_EQ(reading.Rest, c.Rest);
        EXPECT_FALSE(reading.Help || reading.Version);
    }
}

// A value is missing only when no argument follows. An empty argument, or one that looks like an
// option, is taken as the value and refused as such: "--density --speed 1" complains about
// '--speed'.
TEST(SettingOptions, RefusesAWrongOrMissingValueNamingTheOptionAndItsRange)
{
    struct TCase {
        TArgs Given;
        std::string Error;
    };
    // The whole argument must be a number in range, so " 1" and "2.5" fail, as does 99999999999,
    // which exceeds 32 bits. Messages show the option with two dashes even when it was given with
    // one, as for "-custom-often".
    const TCase cases[] = {
        { { "--speed", "4" }, "--speed takes a whole number from 0 to 3, not '4'" },
        { { "--speed=-1" }, "--speed takes a whole number from 0 to 3, not '-1'" },
        { { "--tracers", "6" }, "--tracers takes a whole number from 0 to 5, not '6'" },
        { { "--scrolling", "6" }, "--scrolling takes a whole number from 0 to 5, not '6'" },
        { { "--density", "10" }, "--density takes a whole number from 0 to 9, not '10'" },
        { { "--cell-size", "8" }, "--cell-size takes a whole number from 0 to 7, not '8'" },
        { { "-custom-often", "2.5" }, "--custom-often takes a whole number from 0 to 9, not '2.5'" },
        { { "--erasers", "" }, "--erasers takes a whole number from 0 to 5, not ''" },
        { { "--erasers", " 1" }, "--erasers takes a whole number from 0 to 5, not ' 1'" },
        { { "--shocks", "99999999999" }, "--shocks takes a whole number from 0 to 5, not '99999999999'" },
        { { "--density", "--speed", "1" }, "--density takes a whole number from 0 to 9, not '--speed'" },
        { { "/s", "--custom-subtle" }, "--custom-subtle needs a value: a whole number from 0 to 9" },
        { { "--font" }, "--font needs a value: a font name" },
        { { "--custom-text" }, "--custom-text needs a value: a text" },
        { { "--mirror=1" }, "--mirror takes no value (--mirror or --no-mirror)" },
        { { "--no-idle=0" }, "--no-idle takes no value (--idle or --no-idle)" },
        { { "--help=all" }, "--help takes no value" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Given.front());
        const TOptionReading reading = ReadSettingOptions(c.Given);
        // Only the error is compared; this test sets no rule for what Overrides and Rest hold
        // after one.
        EXPECT_EQ(reading.Error, c.Error);
    }
}

TEST(SettingOptions, HelpAndVersionAreNoted)
{
    EXPECT_TRUE(ReadSettingOptions({ "--help" }).Help);
    // The switch is noted even when an argument that is not a setting comes before it.
    EXPECT_TRUE(ReadSettingOptions({ "/s", "-version" }).Version);
}

// Every option --help lists reads, at both ends of the range it gives, and
// together they reach every value of the record but "FirstUse".
TEST(SettingOptions, HelpListsAnOptionForEverySettingWithTheRangeItTakes)
{
    std::set<TSetting> reached;
    std::istringstream help(SettingOptionsHelp());
    for (std::string line; std::getline(help, line);) {
        SCOPED_TRACE(line);
        // Every line of the help text has to be an option, so a heading, a blank line or a wrapped
        // description fails here.
        ASSERT_TRUE(line.starts_with("  --"));
        // Skips the two spaces and the two dashes, which leaves the bare name as the first word.
        std::istringstream words(line.substr(4));
        std::string name;
        std::string value;
        words >> name >> value;
        std::vector<TArgs> accepted;
        std::vector<TArgs> refused;
        if (name.starts_with("[no-]")) {
            // Drops the five characters of "[no-]": "[no-]mirror" becomes "mirror", which is then
            // tried as "--mirror" and "--no-mirror".
            name = name.substr(5);
            accepted = { { "--" + name }, { "--no-" + name } };
        } else if (value == "N") {
            // Searches from the end, so the last range on the line counts. The number starts 4
            // characters further on, and stoi stops at the first character that is no digit:
            // "(0..9)" gives 9, so 0 and 9 must be accepted, -1 and 10 refused.
            const auto open = line.rfind("(0..");
            ASSERT_NE(open, std::string::npos);
            const int max = std::stoi(line.substr(open + 4));
            accepted = { { "--" + name, "0" }, { "--" + name, std::to_string(max) } };
            refused = { { "--" + name, "-1" }, { "--" + name, std::to_string(max + 1) } };
        } else {
            // Any other option takes free text, which has no limits to try, so nothing is listed
            // as refused.
            accepted = { { "--" + name, "any text" } };
        }
        for (const TArgs& args : accepted) {
            const TOptionReading reading = ReadSettingOptions(args);
            ASSERT_EQ(reading.Error, "") << args.front();
            // Fatal, because front() below needs an override to exist.
            ASSERT_EQ(reading.Overrides.size(), 1u);
            // A set, since the two forms or the two ends of one option reach the same setting.
            reached.insert(reading.Overrides.front().Setting);
        }
        for (const TArgs& args : refused)
            EXPECT_NE(ReadSettingOptions(args).Error, "") << args[0] << ' ' << args[1];
    }
    // A setting in Values without an option in the help fails here, and so does "FirstUse" if an
    // option ever reaches it.
    for (const TValueSpec& entry : Values)
        EXPECT_EQ(reached.count(entry.Setting), entry.Setting == TSetting::FirstUse ? 0u : 1u) << entry.Name;
}

} // namespace
} // namespace Tarvex::Settings
