/*
 * Checks how a label fits itself to its caption, using a renderer with simple fixed letter sizes
 * so that each expected width and height can be worked out by hand. Fonts come down from form to
 * panel to label, and a change of caption, font, scale or wrapping leads to a new measurement. The
 * last test reads labels from a form resource, where the fitting has to wait until the properties
 * are in.
 */
#include "platform/gfx/GlyphRenderer.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/resource/FormResource.h"
#include "ui/FakeFormHost.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace Tarvex {
namespace {

// Block letters: every character as wide as the font's size less 2, a line
// twice the size less 3, so 6 by 13 at 8 points and 8 by 17 at 10.
class TBlockGlyphs final : public TGlyphRenderer {
public:
    // Nothing is drawn, as the tests look at measured sizes alone.
    void TextOut(TSurface&, int, int, const TFont&, std::string_view, const TRect&) override { }
    TSize TextExtent(const TFont& font, std::string_view text) override
    {
        return TSize { static_cast<int>(text.size()) * (font.Size - 2), 2 * font.Size - 3 };
    }
};

TFont FontOfSize(int size)
{
    TFont font;
    font.Size = size;
    return font;
}

struct LabelAutoSizeTest : ::testing::Test {
    LabelAutoSizeTest()
    {
        // Set on the form, this font reaches the label through the panel, so its letters are 6
        // wide and a line is 13 high unless a test says otherwise.
        Form.SetFont(FontOfSize(8));
        Panel.SetParent(&Form);
        Label.SetParent(&Panel);
        Label.SetBounds(100, 20, 50, 40);
    }

    TFakeFormHost Host;
    TBlockGlyphs Glyphs;
    TForm Form { nullptr, Host, &Glyphs };
    // Panel and label have no owner because they are members of the fixture. Declared after the
    // form, they are destroyed before it, the label first.
    TPanel Panel { nullptr };
    TLabel Label { nullptr };
};

struct TEdgeCase {
    const char* Name;
    TAlignment Alignment;
    // Where the edge that stays lies, from the label's left and width.
    int (*Edge)(const TLabel&);
};

TEST_F(LabelAutoSizeTest, TheLabelGrowsAndShrinksToItsCaptionAndKeepsTheEdgeOfItsAlignment)
{
    const TEdgeCase cases[] = {
        { "left", TAlignment::taLeftJustify, [](const TLabel& l) { return l.Left(); } },
        { "right", TAlignment::taRightJustify, [](const TLabel& l) { return l.Left() + l.Width(); } },
        { "centre", TAlignment::taCenter, [](const TLabel& l) { return l.Left() + l.Width() / 2; } },
    };
    for (const TEdgeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Label.SetBounds(100, 20, 50, 40);
        Label.SetAlignment(c.Alignment);
        // Read before the captions change, as the edge to hold on to. With a right edge at 150,
        // TARVEX (36 wide) has its left at 114 and RAIN (24 wide) at 126. The captions give the
        // even widths 36, 66 and 24, so the halving in the centre case loses nothing.
        const int edge = c.Edge(Label);
        for (const std::string caption : { "TARVEX", "TARVEX RAIN", "RAIN", "TARVEX" }) {
            Label.SetCaption(caption);
            EXPECT_EQ(Label.Width(), 6 * static_cast<int>(caption.size())) << caption;
            EXPECT_EQ(Label.Height(), 13) << caption;
            EXPECT_EQ(c.Edge(Label), edge) << caption;
            EXPECT_EQ(Label.Top(), 20) << caption;
        }
    }
}

TEST_F(LabelAutoSizeTest, TheLabelFollowsItsFontAndTheFontItTakesFromItsParent)
{
    Label.SetCaption("RAIN");
    Panel.SetFont(FontOfSize(10));
    EXPECT_EQ(Label.Width(), 4 * 8);
    EXPECT_EQ(Label.Height(), 17);

    Label.SetFont(FontOfSize(12));
    EXPECT_EQ(Label.Width(), 4 * 10);
    EXPECT_EQ(Label.Height(), 21);
    Panel.SetFont(FontOfSize(8)); // no longer its font
    EXPECT_EQ(Label.Width(), 4 * 10);

    // The label measures again at once with the font the panel has now, size 8, which gives 24 by
    // 13.
    Label.SetParentFont(true);
    EXPECT_EQ(Label.Width(), 4 * 6);
    EXPECT_EQ(Label.Height(), 13);
}

TEST_F(LabelAutoSizeTest, WithoutAutoSizeTheLabelKeepsItsSizeUntilAutoSizeIsBack)
{
    Label.SetAutoSize(false);
    Label.SetCaption("TARVEX RAIN");
    Label.SetFont(FontOfSize(10));
    EXPECT_EQ(Label.BoundsRect(), Rect(100, 20, 150, 60));
    // Switching back on measures straight away with the caption and font set in the meantime: 11
    // letters of 8 make 88, on a line of 17.
    Label.SetAutoSize(true);
    EXPECT_EQ(Label.BoundsRect(), Rect(100, 20, 100 + 11 * 8, 20 + 17));
}

TEST_F(LabelAutoSizeTest, AScaledLabelTakesTheSizeOfItsCaptionInTheScaledFont)
{
    Label.SetAlignment(TAlignment::taRightJustify);
    Label.SetCaption("TARVEX"); // 36 wide, right edge at 150
    // The size comes from the doubled font, not from doubling the box: 6 letters of 14 make 84
    // rather than 72, and the height is 29 rather than 26. The right edge does double, from 150 to
    // 300, so the left ends at 216.
    Form.ScaleBy(2, 1);
    EXPECT_EQ(Label.Font().Size, 16);
    EXPECT_EQ(Label.Width(), 6 * 14);
    EXPECT_EQ(Label.Height(), 29);
    EXPECT_EQ(Label.Left() + Label.Width(), 300);
}

struct TWrapCase {
    const char* Caption;
    bool WordWrap;
    // Both the width set beforehand and the one expected afterwards. Without wrapping it has to
    // equal the longest line, here 6 letters of 6.
    int Width;
    int Lines;
};

TEST_F(LabelAutoSizeTest, LinesBreakAtLineBreaksAndAWrappingLabelKeepsItsWidthAndBreaksBetweenWords)
{
    // At 6 a letter, RAIN RAIN takes 54 and fits into 60, while all three words take 84 and need
    // exactly that. A carriage return, a line feed or the pair of them counts as one break.
    const TWrapCase cases[] = {
        { "TARVEX\r\nRAIN", false, 36, 2 },
        { "RAIN\nTARVEX\rRAIN", false, 36, 3 },
        { "TARVEX RAIN", true, 40, 2 },
        { "RAIN RAIN RAIN", true, 60, 2 }, // two words to a line
        { "RAIN RAIN RAIN", true, 84, 1 }, // exactly as wide as the label
        { "TARVEXTARVEX RAIN", true, 40, 2 }, // a word too wide stays whole
        { "TARVEX RAIN\r\nRAIN", true, 40, 3 },
    };
    for (const TWrapCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        // Puts the label back to a common start, so that the height left by the previous caption
        // does not carry over.
        Label.SetWordWrap(false);
        Label.SetBounds(100, 20, 40, 13);
        Label.SetWordWrap(c.WordWrap);
        Label.SetWidth(c.Width);
        Label.SetCaption(c.Caption);
        EXPECT_EQ(Label.Width(), c.Width);
        EXPECT_EQ(Label.Height(), 13 * c.Lines);
    }
}

TEST(LabelAutoSizeResourceTest, ALabelFromAResourceTakesItsCaptionsSizeOnceTheResourceIsRead)
{
    TFakeFormHost host;
    TBlockGlyphs glyphs;
    TForm form(nullptr, host, &glyphs);
    // Fixed lists its caption before AutoSize = False, so fitting as each property arrives would
    // already have lost its width of 22. Always keeps its right edge, 97 + 22 = 119, which puts a
    // 36 wide caption at 83. In Link TARVEX alone is 48 wide, over the 40 given, and still stays
    // on one line.
    ReadFormResource(form, R"(object Form1: TForm
  Font.Height = -11
  object Always: TLabel
    Left = 97
    Top = 60
    Width = 22
    Height = 13
    Alignment = taRightJustify
    Caption = 'Always'
  end
  object Fixed: TLabel
    Left = 16
    Top = 60
    Width = 22
    Height = 13
    Caption = 'Never'
    AutoSize = False
  end
  object Link: TLabel
    Left = 12
    Top = 300
    Width = 40
    Height = 13
    Caption = 'TARVEX RAIN'
    Font.Height = -13
    WordWrap = True
  end
end
)",
        THandlerTable {}, TComponentClasses::Standard());
    const auto bounds = [&](const char* name) { return dynamic_cast<TLabel&>(*form.FindComponent(name)).BoundsRect(); };
    EXPECT_EQ(bounds("Always"), Rect(97 + 22 - 36, 60, 119, 73));
    EXPECT_EQ(bounds("Fixed"), Rect(16, 60, 38, 73));
    // 13 pixels are 10 points: two lines of 17.
    EXPECT_EQ(bounds("Link"), Rect(12, 300, 52, 334));
}

} // namespace
} // namespace Tarvex
