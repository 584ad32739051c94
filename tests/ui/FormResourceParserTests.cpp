/*
 * Checks the step before any component exists: turning resource text into a tree of objects with
 * named, typed values. The parser notes the line each object and property starts on, and the tests
 * hold it to those lines, in a good sample as in the messages for broken texts. Adding or removing
 * a line in a text therefore shifts the numbers expected after it.
 */
#include "platform/ui/resource/FormResource.h"

#include <gtest/gtest.h>

#include <string>

namespace Tarvex {
namespace {

constexpr std::string_view Sample = R"(object Form1: TForm1
  Left = 305
  Top = -12
  Color = $00FF8000
  Caption = 'Tarvex 3.0.1 - Configuration'
  Font.Style = [fsBold, fsUnderline]
  KeyPreview = True
  Enabled = false
  OnCreate = FormCreate
  object Panel2: TPanel
    Caption = 'It''s'#13#10'two'#$41
    Hint = 'first half, ' +
      'second half'
    BevelOuter = bvNone
    object ComboBoxFonts: TComboBox
      Items.Strings = (
        'Arial'
        'Courier'#32'New'
        '')
      Style = []
    end
  end
  object Image1: TImage
  end
end
)";

TEST(FormResourceParserTest, ReadsEveryKindOfValueAndTheNesting)
{
    const TResourceObject form = ParseFormResource(Sample);
    EXPECT_EQ(form.Name, "Form1");
    EXPECT_EQ(form.ClassName, "TForm1");
    EXPECT_EQ(form.Line, 1);
    ASSERT_EQ(form.Properties.size(), 8u);
    EXPECT_EQ(form.Properties[0].Name, "Left");
    EXPECT_EQ(form.Properties[0].Value, TResourceValue(std::int64_t { 305 }));
    EXPECT_EQ(form.Properties[0].Line, 2);
    EXPECT_EQ(form.Properties[1].Value, TResourceValue(std::int64_t { -12 }));
    // Hexadecimal is just another way to write a whole number here; the value is not yet treated
    // as a colour.
    EXPECT_EQ(form.Properties[2].Value, TResourceValue(std::int64_t { 0x00FF8000 }));
    EXPECT_EQ(form.Properties[3].Value, TResourceValue(std::string("Tarvex 3.0.1 - Configuration")));
    EXPECT_EQ(form.Properties[4].Name, "Font.Style");
    EXPECT_EQ(form.Properties[4].Value, TResourceValue(TSetValue { { "fsBold", "fsUnderline" } }));
    // True and false are accepted in either case and become bools, while another bare word, such
    // as FormCreate, stays an identifier.
    EXPECT_EQ(form.Properties[5].Value, TResourceValue(true));
    EXPECT_EQ(form.Properties[6].Value, TResourceValue(false));
    EXPECT_EQ(form.Properties[7].Value, TResourceValue(TIdentifier { "FormCreate" }));

    ASSERT_EQ(form.Children.size(), 2u);
    const TResourceObject& panel = form.Children[0];
    EXPECT_EQ(panel.Name, "Panel2");
    EXPECT_EQ(panel.ClassName, "TPanel");
    EXPECT_EQ(panel.Line, 10);
    ASSERT_EQ(panel.Properties.size(), 3u);
    // A doubled quote stands for one, #13#10 for a line break and #$41 for the character with
    // hexadecimal code 41, an A. Quoted and numbered pieces that touch are joined without a plus.
    EXPECT_EQ(panel.Properties[0].Value, TResourceValue(std::string("It's\r\ntwoA")));
    EXPECT_EQ(panel.Properties[1].Value, TResourceValue(std::string("first half, second half")));
    EXPECT_EQ(panel.Properties[2].Line, 14);
    ASSERT_EQ(panel.Children.size(), 1u);
    const TResourceObject& combo = panel.Children[0];
    ASSERT_EQ(combo.Properties.size(), 2u);
    EXPECT_EQ(combo.Properties[0].Name, "Items.Strings");
    EXPECT_EQ(combo.Properties[0].Value, TResourceValue(TStringListValue { { "Arial", "Courier New", "" } }));
    // Empty brackets give a set with no elements, still a set and not a missing value.
    EXPECT_EQ(combo.Properties[1].Value, TResourceValue(TSetValue {}));
    EXPECT_EQ(combo.Properties[1].Line, 20);
    EXPECT_EQ(form.Children[1].Name, "Image1");
    EXPECT_TRUE(form.Children[1].Properties.empty());
}

// Nesting is read by recursion: a deep enough resource ran out of stack.
TEST(FormResourceParserTest, NestingIsReadUpToItsLimitAndRefusedBeyond)
{
    // Puts one object on each line, so an object's line number equals its depth.
    auto nested = [](int depth) {
        std::string text;
        for (int level = 0; level < depth; ++level)
            text += "object A" + std::to_string(level) + ": TPanel\n";
        for (int level = 0; level < depth; ++level)
            text += "end\n";
        return text;
    };
    const TResourceObject deepest = ParseFormResource(nested(256));
    const TResourceObject* inner = &deepest;
    while (!inner->Children.empty())
        inner = &inner->Children.front();
    // Levels count from 0, so the 256th object is A255.
    EXPECT_EQ(inner->Name, "A255");

    for (int depth : { 257, 200000 }) {
        try {
            ParseFormResource(nested(depth));
            // Unlike FAIL, this does not leave the function, so the other depth is still tried.
            ADD_FAILURE() << "no error at depth " << depth;
        } catch (const EResourceError& error) {
            EXPECT_STREQ(error.what(), "line 257: objects nested more than 256 deep");
        }
    }
}

struct TBadResource {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores, and no
    // two rows may share it.
    const char* What;
    const char* Text;
    const char* Message; // the error must start with this
};

class FormResourceErrorTest : public ::testing::TestWithParam<TBadResource> { };

TEST_P(FormResourceErrorTest, NamesTheLine)
{
    try {
        ParseFormResource(GetParam().Text);
        FAIL() << "no error";
    } catch (const EResourceError& error) {
        // Searching backwards from position 0 can match only at the start, so a row may give just
        // the line, as Empty does.
        EXPECT_EQ(std::string(error.what()).rfind(GetParam().Message, 0), 0u) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, FormResourceErrorTest,
    ::testing::Values(TBadResource { "Empty", "  \n\n", "line 3: " },
        TBadResource { "MissingEnd", "object A: TForm\n  Left = 1\n", "line 3: expected 'end'" },
        TBadResource { "Inherited", "object A: TForm\n  inherited B: TPanel\n  end\nend", "line 2: 'inherited'" },
        TBadResource { "NoColon", "object A TForm\nend", "line 1: expected ':'" },
        TBadResource { "NoEquals", "object A: TForm\n  Left 5\nend", "line 2: expected '='" },
        TBadResource { "Unterminated", "object A: TForm\n  Caption = 'abc\nend", "line 2: unterminated string" },
        TBadResource {
            "BigCharCode", "object A: TForm\n\n  Caption = #256\nend", "line 3: character code out of range" },
        TBadResource { "Real", "object A: TForm\n  Left = 1.5\nend", "line 2: not a whole number" },
        TBadResource { "Comment", "object A: TForm\n  // note\nend", "line 2: expected a property name" },
        TBadResource {
            "DanglingPlus", "object A: TForm\n  Caption = 'a' +\n\nend", "line 4: expected a string after '+'" },
        TBadResource { "SetWithoutComma", "object A: TForm\n  Font.Style = [fsBold fsItalic]\nend",
            "line 2: expected ',' or ']'" },
        TBadResource { "ListOfNumbers", "object A: TForm\n  Items.Strings = (\n    1)\nend",
            "line 3: expected a string in the list" },
        TBadResource {
            "Overflow", "object A: TForm\n  Left = 99999999999999999999\nend", "line 2: number out of range" },
        // Ten times the smallest number that fails wraps to 0 in 64 bits.
        TBadResource { "OverflowThatWraps", "object A: TForm\n  Left = -92233720368547758080\nend",
            "line 2: number out of range" },
        TBadResource {
            "TextAfterEnd", "object A: TForm\nend\nobject B: TForm\nend", "line 3: text after the last 'end'" }),
    [](const ::testing::TestParamInfo<TBadResource>& info) { return std::string(info.param.What); });

} // namespace
} // namespace Tarvex
