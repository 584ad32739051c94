/*
 * Checks the FreeType glyph renderer and the byte-to-code-point table it is used with. The
 * renderer is run through the shared contract suite and then through tests of its own, which
 * mostly draw the same text in two ways and compare the surfaces pixel by pixel, so no stored
 * reference images are needed. Tests that rely on a particular font skip themselves where it is
 * absent. Several also check that there is ink at all, since two blank surfaces would compare
 * equal.
 */
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Surface.h"
#include "platform/linux/CodePage.h"
#include "platform/linux/FreeTypeGlyphRenderer.h"

#include "support/GlyphRendererContract.h"
#include "support/Ink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Tarvex {
namespace {

using Testing::Blank;
using Testing::CourierNew;
using Testing::InkOf;
using Testing::Same;
using Testing::TInk;

// Looks on disk and not through the renderer, so that a renderer resolving to the wrong face fails
// the test instead of skipping it.
bool LiberationMonoInstalled()
{
    for (const char* dir : { "/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation",
             "/usr/share/fonts/liberation-mono", "/usr/share/fonts/TTF" })
        if (std::filesystem::exists(std::filesystem::path(dir) / "LiberationMono-Regular.ttf"))
            return true;
    return false;
}

// Asks the renderer which file it would use, for tests that need the metrics of this face; a match
// on part of the path accepts every style of it.
bool IsLiberationMono(TFreeTypeGlyphRenderer& glyphs, const TFont& font)
{
    return glyphs.ResolvedFile(font).find("LiberationMono") != std::string::npos;
}

// Adapter handed to the contract suite as its type parameter: it supplies the renderer and tells
// whether results that depend on Liberation Mono can be expected on this machine.
struct TFreeTypeUnderTest {
    using TRenderer = TFreeTypeGlyphRenderer;
    bool CourierNewIsLiberationMono() { return IsLiberationMono(Glyphs, CourierNew(10)); }
    TFreeTypeGlyphRenderer Glyphs;
};

} // namespace

namespace Testing {
// The macro refers to the suite's generated names without a qualifier, so it has to be expanded in
// the namespace where the suite is defined. The adapter is still found there, through the
// enclosing namespace.
INSTANTIATE_TYPED_TEST_SUITE_P(FreeType, GlyphRendererContract, TFreeTypeUnderTest);
} // namespace Testing

TEST(CodePageTest, BytesMapToCodePage1252AndOurSymbols)
{
    EXPECT_EQ(CodePointOfByte(0), 0u);
    EXPECT_EQ(CodePointOfByte('A'), U'A');
    EXPECT_EQ(CodePointOfByte(' '), U' ');
    // Bytes 1 to 31 are drawn as symbols rather than treated as control codes, so 13 is a note and
    // not a line end.
    EXPECT_EQ(CodePointOfByte(1), U'\u263A');
    EXPECT_EQ(CodePointOfByte(13), U'\u266A');
    EXPECT_EQ(CodePointOfByte(31), U'\u25BC');
    EXPECT_EQ(CodePointOfByte(0x80), U'\u20AC');
    EXPECT_EQ(CodePointOfByte(0x8C), U'\u0152');
    EXPECT_EQ(CodePointOfByte(0x8E), U'\u017D');
    EXPECT_EQ(CodePointOfByte(0x91), U'\u2018');
    EXPECT_EQ(CodePointOfByte(0x9F), U'\u0178');
    // From 0xA0 upwards the byte and the code point are the same number; only 0x80 to 0x9F need a
    // table.
    EXPECT_EQ(CodePointOfByte(0xA0), U'\u00A0');
    EXPECT_EQ(CodePointOfByte(0xE9), U'\u00E9');
    EXPECT_EQ(CodePointOfByte(0xFF), U'\u00FF');
    // Code page 1252 leaves these five bytes unassigned. The test asks only for a code point from
    // 0x2500 upwards, which leaves the choice of symbol open. The cast to int makes a failure
    // print a number instead of a raw character.
    for (const unsigned char undefined : { 0x81, 0x8D, 0x8F, 0x90, 0x9D })
        EXPECT_GE(CodePointOfByte(undefined), 0x2500u) << int(undefined);
}

TEST(GlyphRendererTest, CourierNewResolvesToLiberationMono)
{
    if (!LiberationMonoInstalled())
        GTEST_SKIP() << "Liberation Mono is not installed";
    TFreeTypeGlyphRenderer glyphs;
    TFont font = CourierNew(10);
    const std::string regular = glyphs.ResolvedFile(font);
    EXPECT_NE(regular.find("LiberationMono-Regular"), std::string::npos) << regular;
    font.Style = TFontStyle::fsBold;
    const std::string bold = glyphs.ResolvedFile(font);
    EXPECT_NE(bold.find("LiberationMono-Bold"), std::string::npos) << bold;
}

TEST(GlyphRendererTest, UnknownFontFallsBackToSomeFace)
{
    TFreeTypeGlyphRenderer glyphs;
    TFont font = CourierNew(10);
    // An unknown name and an empty one must both still resolve to a file, so that a font name from
    // the settings can't leave the text without a face.
    font.Name = "No Such Font At All 12345";
    EXPECT_FALSE(glyphs.ResolvedFile(font).empty());
    font.Name.clear();
    EXPECT_FALSE(glyphs.ResolvedFile(font).empty());
}

TEST(GlyphRendererTest, InkBlendsLinearlyByCoverage)
{
    // Black on white and white on black show complementary values exactly
    // when dst + (ink - dst) * coverage / 255 is rounded as specified.
    TFreeTypeGlyphRenderer glyphs;
    TFont font = CourierNew(11);
    TSurface dark = Blank(120, 30, clWhite);
    glyphs.TextOut(dark, 1, 1, font, "Agy&@%", dark.Bounds());
    font.Color = clWhite;
    TSurface light = Blank(120, 30, clBlack);
    glyphs.TextOut(light, 1, 1, font, "Agy&@%", light.Bounds());
    int partial = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x) {
            const TColor d = dark.Pixel(x, y);
            const TColor l = light.Pixel(x, y);
            // For a coverage of 100, black on white leaves 255 - 100 = 155 and white on black
            // gives 100, which add up to 255. Subtracting the whole colour at once works because
            // no channel exceeds 255, so nothing is borrowed from the next one.
            ASSERT_EQ(l, 0xFFFFFFu - d) << x << "," << y;
            // Equal channels mean that one coverage value serves all three, with no subpixel
            // colouring.
            ASSERT_EQ(RedOf(d), GreenOf(d));
            ASSERT_EQ(RedOf(d), BlueOf(d));
            // Counts pixels that are neither ink nor background. Hard-edged text would pass the
            // complement check too, without exercising the rounding.
            partial += d != clWhite && d != clBlack;
        }
    EXPECT_GT(partial, 0) << "expected antialiased edges";
}

TEST(GlyphRendererTest, ExtendedBytesRenderInk)
{
    TFreeTypeGlyphRenderer glyphs;
    const TFont font = CourierNew(14);
    for (const unsigned char byte : { 0x01, 0x02, 0x03, 0x06, 0x0E, 0x10, 0x13, 0x18, 0x1B, 0x1F, 0x80, 0x81, 0x8D,
             0x8F, 0x90, 0x9D, 0x99, 0xA9, 0xC4, 0xE9, 0xF1, 0xFF }) {
        TSurface s = Blank(40, 40);
        const char text[] = { static_cast<char>(byte) };
        // The array has no terminating zero, so the length is given explicitly.
        glyphs.TextOut(s, 5, 5, font, std::string_view(text, 1), s.Bounds());
        EXPECT_GT(InkOf(s).Pixels, 0) << "byte " << int(byte);
    }
}

TEST(GlyphRendererTest, ByteZeroShowsNothing)
{
    TFreeTypeGlyphRenderer glyphs;
    const TFont font = CourierNew(10);
    TSurface withZero = Blank(60, 20);
    // The length has to be passed, as a view made from the literal alone would end at the zero
    // byte. Equality with "AB" shows that the byte neither leaves ink nor moves the pen.
    glyphs.TextOut(withZero, 2, 2, font, std::string_view("A\0B", 3), withZero.Bounds());
    TSurface without = Blank(60, 20);
    glyphs.TextOut(without, 2, 2, font, "AB", without.Bounds());
    EXPECT_TRUE(Same(withZero, without));
    TSurface zeroOnly = Blank(60, 20);
    glyphs.TextOut(zeroOnly, 2, 2, font, std::string_view("\0\0", 2), zeroOnly.Bounds());
    EXPECT_EQ(InkOf(zeroOnly).Pixels, 0);
}

TEST(GlyphRendererTest, PenAdvancesByTheGlyphAdvance)
{
    TFreeTypeGlyphRenderer glyphs;
    const TFont font = CourierNew(10);
    if (!IsLiberationMono(glyphs, font))
        GTEST_SKIP() << "needs a monospace Courier New";
    // In a monospace face "iM" puts its M where "MM" puts its second M.
    TSurface single = Blank(60, 20);
    glyphs.TextOut(single, 2, 2, font, "M", single.Bounds());
    TSurface two = Blank(60, 20);
    glyphs.TextOut(two, 2, 2, font, "MM", two.Bounds());
    // Both texts end in the same M, so the distance between their right ink edges is exactly one
    // advance, whatever the side bearing of the letter.
    const int advance = InkOf(two).Box.Right - InkOf(single).Box.Right;
    EXPECT_GT(advance, 4);
    TSurface mixed = Blank(60, 20);
    glyphs.TextOut(mixed, 2, 2, font, "iM", mixed.Bounds());
    TSurface shifted = Blank(60, 20);
    glyphs.TextOut(shifted, 2 + advance, 2, font, "M", shifted.Bounds());
    // Starts at the second cell because the first holds the "i" in one surface and nothing in the
    // other.
    for (int y = 0; y < 20; ++y)
        for (int x = 2 + advance; x < 60; ++x)
            ASSERT_EQ(mixed.Pixel(x, y), shifted.Pixel(x, y)) << x << "," << y;
}

TEST(GlyphRendererTest, CachedRenderEqualsFreshRender)
{
    const std::string_view text = "Hello, W\x01rld! \x80\xE9\x9D";
    TFont small = CourierNew(9);
    small.Color = 0x2050A0;
    TFont big = CourierNew(16);
    big.Color = 0xC03010;
    big.Style = TFontStyle::fsBold;

    // Mixes two sizes, styles and colours in one pass and returns to the first font at the end, so
    // a cached glyph reused for the wrong font or with an old colour would change the picture.
    auto draw = [&](TFreeTypeGlyphRenderer& glyphs) {
        TSurface s = Blank(220, 60, 0xE0E0D0);
        glyphs.TextOut(s, 3, 2, small, text, s.Bounds());
        glyphs.TextOut(s, 1, 20, big, text, s.Bounds());
        glyphs.TextOut(s, 40, 12, small, text, s.Bounds());
        return s;
    };
    TFreeTypeGlyphRenderer reused;
    const TSurface first = draw(reused);
    const TSurface second = draw(reused); // every glyph from the cache
    TFreeTypeGlyphRenderer fresh;
    const TSurface third = draw(fresh);
    // The background must be named here, as this surface isn't filled with the default one and
    // would otherwise count as ink.
    EXPECT_GT(InkOf(first, 0xE0E0D0).Pixels, 0);
    EXPECT_TRUE(Same(first, second));
    EXPECT_TRUE(Same(second, third));
}

// The extent is checked against what TextOut draws: text drawn in two
// pieces, the second where the first one's extent ends, is the text drawn
// whole, and the ink of ascenders and descenders stays in the extent's
// line.
TEST(GlyphRendererTest, TheExtentIsWhereTheTextEndsAndALineHoldsItsInk)
{
    TFreeTypeGlyphRenderer glyphs;
    TFont tahoma;
    tahoma.Name = "Tahoma";
    TFont bold = CourierNew(12);
    bold.Style = TFontStyle::fsBold;
    for (const TFont& font : { tahoma, bold }) {
        SCOPED_TRACE(font.Name);
        TSurface whole = Blank(200, 40);
        glyphs.TextOut(whole, 3, 5, font, "TARVEX RAIN", whole.Bounds());
        TSurface pieces = Blank(200, 40);
        glyphs.TextOut(pieces, 3, 5, font, "TARV", pieces.Bounds());
        // The second piece starts at 3 plus the width of the first. A width one pixel off would
        // shift "EX RAIN" and break the equality.
        glyphs.TextOut(pieces, 3 + glyphs.TextExtent(font, "TARV").Width, 5, font, "EX RAIN", pieces.Bounds());
        EXPECT_TRUE(Same(whole, pieces));

        const std::string_view tall = "Tdgjy|";
        const TSize extent = glyphs.TextExtent(font, tall);
        TSurface s = Blank(200, 40);
        glyphs.TextOut(s, 3, 5, font, tall, s.Bounds());
        const TInk ink = InkOf(s);
        // Stops the test when nothing was drawn, since the box checks below mean something only if
        // there is ink.
        ASSERT_GT(ink.Pixels, 0);
        EXPECT_GE(ink.Box.Top, 5);
        EXPECT_LE(ink.Box.Bottom, 5 + extent.Height);
        // One pixel is allowed past the advance width, as the last glyph's ink may reach slightly
        // beyond it.
        EXPECT_LE(ink.Box.Right, 3 + extent.Width + 1);
        // Empty text has no width but keeps the full line height, so a caller can lay out an empty
        // line like any other.
        EXPECT_EQ(glyphs.TextExtent(font, ""), (TSize { 0, extent.Height }));
    }
}

} // namespace Tarvex
