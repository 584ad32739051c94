#pragma once

// What every glyph renderer does, checked on the pixels it leaves on a
// surface. Each test program instantiates it for the renderers it can build:
//
//   INSTANTIATE_TYPED_TEST_SUITE_P(FreeType, GlyphRendererContract, TFreeTypeUnderTest);
//
// A renderer under test is a type with a TRenderer type, a Glyphs member of
// that type, and CourierNewIsLiberationMono(), which tells whether the
// exact metrics of that face can be expected.

#include "platform/gfx/BandDamage.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/GlyphRenderer.h"
#include "platform/gfx/Surface.h"
#include "support/Ink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <thread>
#include <vector>

namespace Tarvex::Testing {

inline TFont CourierNew(int size, TColor color = clBlack, TFontStyles style = {})
{
    TFont font;
    font.Name = "Courier New";
    font.Size = size;
    font.Color = color;
    font.Style = style;
    return font;
}

inline TSurface Blank(int width, int height, TColor color = clWhite)
{
    TSurface s(width, height);
    s.Fill(s.Bounds(), color);
    return s;
}

inline bool Same(const TSurface& a, const TSurface& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y)))
            return false;
    return true;
}

template <typename TUnderTest> class GlyphRendererContract : public testing::Test {
protected:
    using TRenderer = typename TUnderTest::TRenderer;

    TGlyphRenderer& Glyphs() { return UnderTest.Glyphs; }

    TUnderTest UnderTest;
};

TYPED_TEST_SUITE_P(GlyphRendererContract);

TYPED_TEST_P(GlyphRendererContract, TextHangsBelowTheTopOfItsCell)
{
    const TFont font = CourierNew(10); // 13 pixels to the em
    ASSERT_EQ(font.PixelHeight(), 13);
    TSurface s = Blank(40, 60);
    this->Glyphs().TextOut(s, 5, 20, font, "M", s.Bounds());
    const TInk ink = InkOf(s);
    ASSERT_GT(ink.Pixels, 0);
    EXPECT_GT(ink.Box.Top, 20);
    EXPECT_GE(ink.Box.Left, 5);
    EXPECT_LE(ink.Box.Bottom, 20 + font.PixelHeight());
    if (this->UnderTest.CourierNewIsLiberationMono()) {
        // usWinAscent 1705 of 2048 units at 13 pixels: ascent 11, so the
        // baseline is 11 below the top and "M" stands on it.
        EXPECT_EQ(ink.Box.Bottom, 20 + 11);
    }

    TSurface moved = Blank(40, 60);
    this->Glyphs().TextOut(moved, 12, 30, font, "M", moved.Bounds());
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(moved.Pixel(x, y), x >= 7 && y >= 10 ? s.Pixel(x - 7, y - 10) : clWhite) << x << "," << y;
}

TYPED_TEST_P(GlyphRendererContract, InkHasTheFontColourAndBlendsWithWhatIsUnderIt)
{
    const TFont font = CourierNew(28, 0x3366CC);
    for (const TColor background : { clWhite, clBlack, TColor(0x80FF00) }) {
        TSurface s = Blank(80, 60, background);
        this->Glyphs().TextOut(s, 4, 4, font, "M@", s.Bounds());
        int exact = 0;
        int edges = 0;
        const auto between = [](int value, int a, int b) { return value >= std::min(a, b) && value <= std::max(a, b); };
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) {
                const std::uint32_t c = s.Row(y)[x];
                ASSERT_EQ(c >> 24, 0u) << x << "," << y;
                exact += c == font.Color;
                edges += c != font.Color && c != background;
                ASSERT_TRUE(between(RedOf(c), RedOf(background), RedOf(font.Color))
                    && between(GreenOf(c), GreenOf(background), GreenOf(font.Color))
                    && between(BlueOf(c), BlueOf(background), BlueOf(font.Color)))
                    << std::hex << c << " on " << background << " at " << std::dec << x << "," << y;
            }
        EXPECT_GT(exact, 20) << std::hex << background;
        EXPECT_GT(edges, 0) << "no smoothed edges";
    }
}

TYPED_TEST_P(GlyphRendererContract, DarkOnLightAndLightOnDarkInkTheSamePixels)
{
    TSurface dark = Blank(160, 40, clWhite);
    this->Glyphs().TextOut(dark, 1, 1, CourierNew(14, clBlack), "Agy&@%", dark.Bounds());
    TSurface light = Blank(160, 40, clBlack);
    this->Glyphs().TextOut(light, 1, 1, CourierNew(14, clWhite), "Agy&@%", light.Bounds());
    ASSERT_GT(InkOf(dark).Pixels, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 160; ++x) {
            const TColor d = dark.Pixel(x, y);
            const TColor l = light.Pixel(x, y);
            ASSERT_EQ(d == clWhite, l == clBlack) << x << "," << y;
            ASSERT_EQ(d == clBlack, l == clWhite) << x << "," << y;
        }
}

TYPED_TEST_P(GlyphRendererContract, NoBackgroundIsPainted)
{
    const auto tag = [](int x, int y) {
        return MakeColor(static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(y * 7), 0x5A);
    };
    const TFont font = CourierNew(12, clWhite);
    TSurface onBlack = Blank(100, 30, clBlack);
    this->Glyphs().TextOut(onBlack, 2, 2, font, "a b.", onBlack.Bounds());
    TSurface pattern(100, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            pattern.SetPixel(x, y, tag(x, y));
    this->Glyphs().TextOut(pattern, 2, 2, font, "a b.", pattern.Bounds());
    int untouched = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            if (onBlack.Pixel(x, y) == clBlack) {
                ASSERT_EQ(pattern.Pixel(x, y), tag(x, y)) << x << "," << y;
                ++untouched;
            }
    EXPECT_GT(untouched, 0);
}

TYPED_TEST_P(GlyphRendererContract, StylesChangeTheInk)
{
    TSurface plain = Blank(200, 50);
    this->Glyphs().TextOut(plain, 2, 2, CourierNew(14), "Mace", plain.Bounds());
    const TInk regular = InkOf(plain);

    struct TCase {
        TFontStyle Style;
        bool (*Holds)(const TInk& regular, const TInk& styled);
    };
    const TCase cases[] = {
        { TFontStyle::fsBold, [](const TInk& r, const TInk& s) { return s.Amount > r.Amount * 11 / 10; } },
        { TFontStyle::fsItalic, [](const TInk& r, const TInk& s) { return s.Box != r.Box || s.Amount != r.Amount; } },
        { TFontStyle::fsUnderline,
            [](const TInk& r, const TInk& s) { return s.Pixels > r.Pixels && s.Box.Bottom > r.Box.Bottom; } },
        { TFontStyle::fsStrikeOut,
            [](const TInk& r, const TInk& s) { return s.Pixels > r.Pixels && s.Box.Bottom == r.Box.Bottom; } },
    };
    for (const TCase& c : cases) {
        TSurface styled = Blank(200, 50);
        this->Glyphs().TextOut(styled, 2, 2, CourierNew(14, clBlack, c.Style), "Mace", styled.Bounds());
        EXPECT_TRUE(c.Holds(regular, InkOf(styled))) << "style " << static_cast<unsigned>(c.Style);
    }
}

TYPED_TEST_P(GlyphRendererContract, InkStaysInItsCellTheClipAndTheSurface)
{
    const TFont font = CourierNew(10);
    const int em = font.PixelHeight();
    TSurface one = Blank(100, 50);
    this->Glyphs().TextOut(one, 10, 10, font, "M", one.Bounds());
    const TInk ink = InkOf(one);
    ASSERT_GT(ink.Pixels, 0);
    EXPECT_GE(ink.Box.Left, 10);
    EXPECT_LE(ink.Box.Right, 10 + em);
    EXPECT_GE(ink.Box.Top, 10);
    EXPECT_LE(ink.Box.Bottom, 10 + em + em / 2);

    TSurface full = Blank(100, 50);
    this->Glyphs().TextOut(full, 3, 3, font, "MMMMMMMM", full.Bounds());
    TSurface clipped = Blank(100, 50);
    const TRect clip = Rect(12, 5, 30, 12);
    this->Glyphs().TextOut(clipped, 3, 3, font, "MMMMMMMM", clip);
    int inside = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool in = x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom;
            ASSERT_EQ(clipped.Pixel(x, y), in ? full.Pixel(x, y) : clWhite) << x << "," << y;
            inside += in && clipped.Pixel(x, y) != clWhite;
        }
    EXPECT_GT(inside, 0);

    // Partly or wholly off the surface, or with a clip beyond it.
    TSurface edge = Blank(20, 10);
    this->Glyphs().TextOut(edge, -7, -9, font, "MMMM", edge.Bounds());
    this->Glyphs().TextOut(edge, 15, 5, font, "MMMM", Rect(-50, -50, 500, 500));
    this->Glyphs().TextOut(edge, -100000, 100000, font, "MMMM", edge.Bounds());
    this->Glyphs().TextOut(edge, INT_MIN, INT_MAX, font, "MMMM", edge.Bounds());
    this->Glyphs().TextOut(edge, 0, 0, font, "MMMM", Rect(5, 5, 5, 9));
    EXPECT_GT(InkOf(edge).Pixels, 0);
}

TYPED_TEST_P(GlyphRendererContract, DamageCoversEveryChangedPixel)
{
    // The union of what a watcher of the surface was told.
    const auto changed = [](TBandDamage& damage) {
        std::vector<TRect> areas;
        damage.Take(areas);
        TRect all {};
        for (const TRect& area : areas)
            all = all.IsEmpty() ? area : Union(all, area);
        return all;
    };
    TSurface s = Blank(120, 40);
    TBandDamage damage(s);
    changed(damage);
    this->Glyphs().TextOut(s, 30, 8, CourierNew(12), "   ", s.Bounds());
    EXPECT_TRUE(changed(damage).IsEmpty()) << "spaces change nothing";
    EXPECT_EQ(InkOf(s).Pixels, 0);

    for (const TFontStyles style : { TFontStyles(), TFontStyles(TFontStyle::fsUnderline) }) {
        TSurface text = Blank(120, 40);
        TBandDamage textDamage(text);
        changed(textDamage);
        this->Glyphs().TextOut(text, 30, 8, CourierNew(12, clBlack, style), "Tj", text.Bounds());
        const TRect damaged = changed(textDamage);
        const TInk ink = InkOf(text);
        ASSERT_GT(ink.Pixels, 0);
        EXPECT_EQ(Intersect(damaged, ink.Box), ink.Box);
    }
}

TYPED_TEST_P(GlyphRendererContract, AReusedRendererDrawsLikeAFreshOne)
{
    // A large font first, so that later, smaller calls reuse what it made.
    struct TCall {
        TFont Font;
        int X;
        int Y;
        std::string Text;
    };
    const std::vector<TCall> calls {
        { CourierNew(40, 0xC03010, TFontStyle::fsBold), 3, 2, "Wide!" },
        { CourierNew(9, 0x2050A0), 7, 5, "Hello, world" },
        { CourierNew(16, 0x10A040, TFontStyle::fsItalic), -4, 30, "\x80\xE9yg" },
        { CourierNew(9, 0x2050A0), 50, 60, "Hello, world" },
    };
    for (const TCall& call : calls) {
        TSurface again = Blank(220, 90, 0xE0E0D0);
        this->Glyphs().TextOut(again, call.X, call.Y, call.Font, call.Text, again.Bounds());
        typename TestFixture::TRenderer freshGlyphs;
        TSurface fresh = Blank(220, 90, 0xE0E0D0);
        freshGlyphs.TextOut(fresh, call.X, call.Y, call.Font, call.Text, fresh.Bounds());
        EXPECT_GT(InkOf(fresh, 0xE0E0D0).Pixels, 0) << call.Text;
        EXPECT_TRUE(Same(again, fresh)) << call.Text;
    }
}

// The euro sign, the trade mark sign and e acute of code page 1252.
TYPED_TEST_P(GlyphRendererContract, BytesAreCharactersOfTheCodePage)
{
    const TFont font = CourierNew(16);
    TSurface question = Blank(40, 40);
    this->Glyphs().TextOut(question, 5, 5, font, "?", question.Bounds());
    for (const char byte : { '\x80', '\x99', '\xE9' }) {
        TSurface s = Blank(40, 40);
        this->Glyphs().TextOut(s, 5, 5, font, std::string(1, byte), s.Bounds());
        EXPECT_GT(InkOf(s).Pixels, 0) << int(static_cast<unsigned char>(byte));
        EXPECT_FALSE(Same(s, question)) << int(static_cast<unsigned char>(byte));
    }
}

TYPED_TEST_P(GlyphRendererContract, AnUnknownFontStillDrawsText)
{
    for (const char* name : { "No Such Font At All 12345", "", "A name longer than any face name can be, by far" }) {
        TFont font = CourierNew(12);
        font.Name = name;
        TSurface s = Blank(60, 30);
        this->Glyphs().TextOut(s, 2, 2, font, "Mx", s.Bounds());
        EXPECT_GT(InkOf(s).Pixels, 0) << name;
    }
}

TYPED_TEST_P(GlyphRendererContract, ThreadsTakingTurnsDrawWhatOneThreadDraws)
{
    const TFont small = CourierNew(10, 0x0000FF);
    const TFont large = CourierNew(30, 0xFF0000, TFontStyle::fsBold);
    auto draw = [&](const TFont& font) {
        TSurface s = Blank(120, 50);
        this->Glyphs().TextOut(s, 1, 1, font, "Rain", s.Bounds());
        return s;
    };
    const TSurface expectedSmall = draw(small);
    const TSurface expectedLarge = draw(large);
    bool smallSame = true;
    bool largeSame = true;
    std::thread other([&] {
        for (int i = 0; i < 1000; ++i)
            smallSame = smallSame && Same(draw(small), expectedSmall);
    });
    for (int i = 0; i < 1000; ++i)
        largeSame = largeSame && Same(draw(large), expectedLarge);
    other.join();
    EXPECT_TRUE(smallSame);
    EXPECT_TRUE(largeSame);
}

TYPED_TEST_P(GlyphRendererContract, CanvasTextOutDrawsWithTheRendererClippedToTheSurface)
{
    TSurface viaCanvas = Blank(50, 20);
    TCanvas canvas(viaCanvas, &this->Glyphs());
    canvas.Font = CourierNew(10, 0x0000FF);
    canvas.TextOut(-3, 4, "Canvas");
    TSurface direct = Blank(50, 20);
    this->Glyphs().TextOut(direct, -3, 4, canvas.Font, "Canvas", direct.Bounds());
    EXPECT_GT(InkOf(direct).Pixels, 0);
    EXPECT_TRUE(Same(viaCanvas, direct));
}

REGISTER_TYPED_TEST_SUITE_P(GlyphRendererContract, TextHangsBelowTheTopOfItsCell,
    InkHasTheFontColourAndBlendsWithWhatIsUnderIt, DarkOnLightAndLightOnDarkInkTheSamePixels, NoBackgroundIsPainted,
    StylesChangeTheInk, InkStaysInItsCellTheClipAndTheSurface, DamageCoversEveryChangedPixel,
    AReusedRendererDrawsLikeAFreshOne, BytesAreCharactersOfTheCodePage, AnUnknownFontStillDrawsText,
    ThreadsTakingTurnsDrawWhatOneThreadDraws, CanvasTextOutDrawsWithTheRendererClippedToTheSurface);

} // namespace Tarvex::Testing
