/*
 * Checks how a command line becomes recording options and which command lines are refused. Each
 * test hands a list of arguments to the parser and looks at the one result, which carries both the
 * options and an error text. The options are read only after Ok() has been asserted, with the
 * error printed if it fails. Refusals are checked through a table of argument lists and fragments
 * of the expected message, and the choice of animation format by file name is also tested by
 * itself.
 */
#include "tools/record/RecordOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarvex {
namespace {

// Lets a test write its arguments as a braced list. The views point at string literals here, so
// they stay valid after the vector is gone.
TParsedOptions Parse(std::vector<std::string_view> args) { return ParseRecordOptions(args); }

TEST(RecordOptions, DefaultsWhenOnlyAnOutputIsGiven)
{
    TParsedOptions parsed = Parse({ "--png", "a.png" });
    ASSERT_TRUE(parsed.Ok()) << parsed.Error;
    const TRecordOptions& o = parsed.Options;
    EXPECT_EQ(o.Width, 1920);
    EXPECT_EQ(o.Height, 1080);
    EXPECT_EQ(o.Frames, 300);
    EXPECT_FALSE(o.Seed.has_value());
    EXPECT_FALSE(o.Settings.has_value());
    EXPECT_EQ(o.Png, std::filesystem::path("a.png"));
    EXPECT_FALSE(o.Anim.has_value());
    EXPECT_FALSE(o.Help);
}

TEST(RecordOptions, EveryOptionIsStored)
{
    // Mixes the two spellings of a value, "--width 320" and "--height=240". The seed is 2^64 - 1,
    // the largest that 64 bits hold, and ".WebP" shows that the case of the extension does not
    // matter.
    TParsedOptions parsed = Parse({ "--settings", "s.reg", "--width", "320", "--height=240", "--frames", "20", "--seed",
        "18446744073709551615", "--png", "out/a.png", "--anim", "out/a.WebP" });
    ASSERT_TRUE(parsed.Ok()) << parsed.Error;
    const TRecordOptions& o = parsed.Options;
    EXPECT_EQ(o.Settings, std::filesystem::path("s.reg"));
    EXPECT_EQ(o.Width, 320);
    EXPECT_EQ(o.Height, 240);
    EXPECT_EQ(o.Frames, 20);
    EXPECT_EQ(o.Seed, 18446744073709551615ull);
    EXPECT_EQ(o.Png, std::filesystem::path("out/a.png"));
    EXPECT_EQ(o.Anim, std::filesystem::path("out/a.WebP"));
    EXPECT_EQ(o.AnimFormat, TAnimFormat::afWebp);
}

TEST(RecordOptions, TheLastOfARepeatedOptionWins)
{
    TParsedOptions parsed = Parse({ "--width", "10", "--anim", "a.gif", "--width", "11" });
    ASSERT_TRUE(parsed.Ok()) << parsed.Error;
    EXPECT_EQ(parsed.Options.Width, 11);
    EXPECT_EQ(parsed.Options.AnimFormat, TAnimFormat::afGif);
}

TEST(RecordOptions, HelpWinsOverAnythingElse)
{
    // Without the help option each of the last two lists would be refused, one for a width of 0
    // and one for an unknown option. None of the three names an output either, so help also lifts
    // that demand.
    for (std::vector<std::string_view> args :
        { std::vector<std::string_view> { "--help" }, { "--width", "0", "--help" }, { "--bogus", "-h" } }) {
        TParsedOptions parsed = Parse(args);
        EXPECT_TRUE(parsed.Ok()) << parsed.Error;
        EXPECT_TRUE(parsed.Options.Help);
    }
    EXPECT_NE(RecordUsage().find("Exit status"), std::string_view::npos);
}

TEST(RecordOptions, SidesAndFramesAtTheirLimits)
{
    TParsedOptions parsed = Parse({ "--width", "1", "--height", "8192", "--frames", "1", "--png", "a.png" });
    ASSERT_TRUE(parsed.Ok()) << parsed.Error;
    EXPECT_EQ(parsed.Options.Width, 1);
    EXPECT_EQ(parsed.Options.Height, 8192);
    EXPECT_EQ(parsed.Options.Frames, 1);
}

// One refused command line, with a fragment that its error text must contain.
struct TBadCase {
    std::vector<std::string_view> Args;
    std::string_view ErrorMentions;
};

TEST(RecordOptions, BadArgumentsAreRefusedWithAReason)
{
    // An option name is not taken as a value: "--png --anim a.gif" leaves --png without one. "-5"
    // is taken as a value and fails on its range instead. 99999999999 does not fit in 32 bits and
    // is refused as a number before any range is looked at, as is a seed of 2^64, one past the
    // largest. "a.gif" and "./a.gif" differ as text but still count as the same file.
    const std::vector<TBadCase> cases {
        { {}, "nothing to write" },
        { { "--width", "320" }, "nothing to write" },
        { { "--png", "a.png", "--colour", "red" }, "unknown option '--colour'" },
        { { "--png", "a.png", "extra" }, "unknown option 'extra'" },
        { { "--png" }, "--png needs a value" },
        { { "--png", "a.png", "--width" }, "--width needs a value" },
        { { "--png", "--anim", "a.gif" }, "--png needs a value" },
        { { "--png", "a.png", "--width", "wide" }, "whole number" },
        { { "--png", "a.png", "--width", "12px" }, "whole number" },
        { { "--png", "a.png", "--width", "" }, "whole number" },
        { { "--png", "a.png", "--width", "0" }, "between 1 and 8192" },
        { { "--png", "a.png", "--height", "8193" }, "between 1 and 8192" },
        { { "--png", "a.png", "--height", "-5" }, "between 1 and 8192" },
        { { "--png", "a.png", "--frames", "0" }, "--frames must be between 1" },
        { { "--png", "a.png", "--frames", "99999999999" }, "whole number" },
        { { "--png", "a.png", "--seed", "-1" }, "--seed needs a whole number" },
        { { "--png", "a.png", "--seed", "18446744073709551616" }, "--seed needs a whole number" },
        { { "--anim", "a.mp4" }, "--anim writes .gif or .webp" },
        { { "--anim", "gif" }, "--anim writes .gif or .webp" },
        { { "--png", "a.gif", "--anim", "./a.gif" }, "name the same file" },
    };
    for (const TBadCase& c : cases) {
        std::string shown;
        for (std::string_view a : c.Args)
            shown += std::string(a) + ' ';
        TParsedOptions parsed = Parse(c.Args);
        EXPECT_FALSE(parsed.Ok()) << "accepted: " << shown;
        // Looks for a fragment only, so the rest of the wording may change without breaking the
        // table.
        EXPECT_NE(parsed.Error.find(c.ErrorMentions), std::string::npos)
            << "for: " << shown << "\nerror: " << parsed.Error;
    }
}

TEST(RecordOptions, AnimationFormatFollowsTheExtension)
{
    EXPECT_EQ(AnimFormatOf("x/rain.gif"), TAnimFormat::afGif);
    EXPECT_EQ(AnimFormatOf("rain.GIF"), TAnimFormat::afGif);
    EXPECT_EQ(AnimFormatOf("rain.webp"), TAnimFormat::afWebp);
    EXPECT_EQ(AnimFormatOf("rain.png"), TAnimFormat::afNone);
    EXPECT_EQ(AnimFormatOf("rain"), TAnimFormat::afNone);
    // A name that is nothing but a leading dot and letters has no extension under the rules of
    // std::filesystem, so ".gif" gives no format.
    EXPECT_EQ(AnimFormatOf(".gif"), TAnimFormat::afNone);
}

} // namespace
} // namespace Tarvex
