#include "platform/gfx/Surface.h"
#include "platform/win32/GdiGlyphRenderer.h"
#include "platform/win32/WinHandle.h"

#include "support/Ink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

// These run in a Wine prefix where "Courier New" is Liberation Mono, font
// smoothing is greyscale (so that edges blend) and the display is not at 96
// dots per inch (see scripts/wine-test).

namespace Tarvex {
namespace {

TFont CourierNew(int size, TColor color = clBlack, TFontStyles style = {})
{
    TFont font;
    font.Name = "Courier New";
    font.Size = size;
    font.Color = color;
    font.Style = style;
    return font;
}

TSurface Blank(int width, int height, TColor color = clWhite)
{
    TSurface s(width, height);
    s.Fill(s.Bounds(), color);
    return s;
}

TColor Tag(int x, int y) { return MakeColor(static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(y * 7), 0x5A); }

using Testing::InkOf;
using Testing::TInk;

bool Same(const TSurface& a, const TSurface& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y)))
            return false;
    return true;
}

bool Between(int value, int a, int b) { return value >= std::min(a, b) && value <= std::max(a, b); }

int SystemDpi()
{
    const TWindowDc screen = GetWindowDc(nullptr);
    return screen ? GetDeviceCaps(screen.get().Dc, LOGPIXELSY) : 0;
}

} // namespace

TEST(GdiGlyphRendererTest, TextHangsFromTheTopOfItsCell)
{
    TGdiGlyphRenderer glyphs;
    const TFont font = CourierNew(10); // 13 pixels to the em
    TSurface s = Blank(40, 60);
    glyphs.TextOut(s, 5, 20, font, "M", s.Bounds());
    const TInk ink = InkOf(s);
    ASSERT_GT(ink.Pixels, 0);
    EXPECT_GT(ink.Box.Top, 20);
    EXPECT_GE(ink.Box.Left, 5);
    // Liberation Mono's ascent at 13 pixels is 11: "M" stands on the
    // baseline 11 below the top, as in the headless renderer.
    EXPECT_EQ(ink.Box.Bottom, 20 + 11);

    TSurface moved = Blank(40, 60);
    glyphs.TextOut(moved, 12, 30, font, "M", moved.Bounds());
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(moved.Pixel(x, y), x >= 7 && y >= 10 ? s.Pixel(x - 7, y - 10) : clWhite) << x << "," << y;
}

TEST(GdiGlyphRendererTest, SizesArePointsAt96DotsPerInchWhateverTheSystemSays)
{
    TGdiGlyphRenderer glyphs;
    const TFont font = CourierNew(72); // 96 pixels to the em
    TSurface s = Blank(120, 160);
    glyphs.TextOut(s, 10, 10, font, "M", s.Bounds());
    const TInk ink = InkOf(s);
    // A capital is about two thirds of the em in Liberation Mono; at the
    // system's resolution it would scale with its dots per inch.
    EXPECT_GE(ink.Box.Height(), 96 * 60 / 100) << "system at " << SystemDpi() << " dpi";
    EXPECT_LE(ink.Box.Height(), 96 * 75 / 100) << "system at " << SystemDpi() << " dpi";
}

TEST(GdiGlyphRendererTest, InkHasTheFontColourAndBlendsWithWhatIsUnderIt)
{
    TGdiGlyphRenderer glyphs;
    const TFont font = CourierNew(28, 0x3366CC);
    for (const TColor background : { clWhite, clBlack, TColor(0x80FF00) }) {
        TSurface s = Blank(80, 60, background);
        glyphs.TextOut(s, 4, 4, font, "M@", s.Bounds());
        int exact = 0;
        int edges = 0;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) {
                const std::uint32_t c = s.Row(y)[x];
                ASSERT_EQ(c >> 24, 0u) << x << "," << y;
                exact += c == font.Color;
                edges += c != font.Color && c != background;
                ASSERT_TRUE(Between(RedOf(c), RedOf(background), RedOf(font.Color))
                    && Between(GreenOf(c), GreenOf(background), GreenOf(font.Color))
                    && Between(BlueOf(c), BlueOf(background), BlueOf(font.Color)))
                    << std::hex << c << " on " << background << " at " << std::dec << x << "," << y;
            }
        EXPECT_GT(exact, 20) << std::hex << background;
        EXPECT_GT(edges, 0) << "no smoothed edges: is font smoothing on?";
    }
}

TEST(GdiGlyphRendererTest, DarkOnLightAndLightOnDarkInkTheSamePixels)
{
    TGdiGlyphRenderer glyphs;
    TSurface dark = Blank(160, 40, clWhite);
    glyphs.TextOut(dark, 1, 1, CourierNew(14, clBlack), "Agy&@%", dark.Bounds());
    TSurface light = Blank(160, 40, clBlack);
    glyphs.TextOut(light, 1, 1, CourierNew(14, clWhite), "Agy&@%", light.Bounds());
    ASSERT_GT(InkOf(dark).Pixels, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 160; ++x) {
            const TColor d = dark.Pixel(x, y);
            const TColor l = light.Pixel(x, y);
            ASSERT_EQ(d == clWhite, l == clBlack) << x << "," << y;
            ASSERT_EQ(d == clBlack, l == clWhite) << x << "," << y;
        }
}

TEST(GdiGlyphRendererTest, NoBackgroundIsPainted)
{
    TGdiGlyphRenderer glyphs;
    const TFont font = CourierNew(12, clWhite);
    TSurface onBlack = Blank(100, 30, clBlack);
    glyphs.TextOut(onBlack, 2, 2, font, "a b.", onBlack.Bounds());
    TSurface pattern(100, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            pattern.SetPixel(x, y, Tag(x, y));
    glyphs.TextOut(pattern, 2, 2, font, "a b.", pattern.Bounds());
    int untouched = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            if (onBlack.Pixel(x, y) == clBlack) {
                ASSERT_EQ(pattern.Pixel(x, y), Tag(x, y)) << x << "," << y;
                ++untouched;
            }
    EXPECT_GT(untouched, 0);
}

TEST(GdiGlyphRendererTest, StylesChangeTheInk)
{
    TGdiGlyphRenderer glyphs;
    TSurface plain = Blank(200, 50);
    glyphs.TextOut(plain, 2, 2, CourierNew(14), "Mace", plain.Bounds());
    const TInk regular = InkOf(plain);

    struct TCase {
        TFontStyle Style;
        bool (*Holds)(const TInk& regular, const TInk& styled);
    };
    const TCase cases[] = {
        { TFontStyle::fsBold, [](const TInk& r, const TInk& s) { return s.Amount > r.Amount * 11 / 10; } },
        { TFontStyle::fsItalic, [](const TInk& r, const TInk& s) { return s.Box != r.Box || s.Amount != r.Amount; } },
        { TFontStyle::fsUnderline, [](const TInk& r, const TInk& s) { return s.Box.Bottom > r.Box.Bottom; } },
        { TFontStyle::fsStrikeOut,
            [](const TInk& r, const TInk& s) { return s.Pixels > r.Pixels && s.Box.Bottom == r.Box.Bottom; } },
    };
    for (const TCase& c : cases) {
        TSurface styled = Blank(200, 50);
        glyphs.TextOut(styled, 2, 2, CourierNew(14, clBlack, c.Style), "Mace", styled.Bounds());
        EXPECT_TRUE(c.Holds(regular, InkOf(styled))) << "style " << static_cast<unsigned>(c.Style);
    }
}

TEST(GdiGlyphRendererTest, InkStaysInsideTheClipAndTheSurface)
{
    TGdiGlyphRenderer glyphs;
    const TFont font = CourierNew(10);
    TSurface full = Blank(100, 50);
    glyphs.TextOut(full, 3, 3, font, "MMMMMMMM", full.Bounds());
    TSurface clipped = Blank(100, 50);
    const TRect clip = Rect(12, 5, 30, 12);
    glyphs.TextOut(clipped, 3, 3, font, "MMMMMMMM", clip);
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
    glyphs.TextOut(edge, -7, -9, font, "MMMM", edge.Bounds());
    glyphs.TextOut(edge, 15, 5, font, "MMMM", Rect(-50, -50, 500, 500));
    glyphs.TextOut(edge, -100000, 100000, font, "MMMM", edge.Bounds());
    glyphs.TextOut(edge, INT_MIN, INT_MAX, font, "MMMM", edge.Bounds());
    glyphs.TextOut(edge, 0, 0, font, "MMMM", Rect(5, 5, 5, 9));
    EXPECT_GT(InkOf(edge).Pixels, 0);
}

TEST(GdiGlyphRendererTest, AReusedRendererDrawsLikeAFreshOne)
{
    // A large font first, so that later, smaller calls draw into a DIB
    // wider than what they copy.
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
    TGdiGlyphRenderer reused;
    for (const TCall& call : calls) {
        TSurface again = Blank(220, 90, 0xE0E0D0);
        reused.TextOut(again, call.X, call.Y, call.Font, call.Text, again.Bounds());
        TGdiGlyphRenderer freshGlyphs;
        TSurface fresh = Blank(220, 90, 0xE0E0D0);
        freshGlyphs.TextOut(fresh, call.X, call.Y, call.Font, call.Text, fresh.Bounds());
        EXPECT_GT(InkOf(fresh, 0xE0E0D0).Pixels, 0) << call.Text;
        EXPECT_TRUE(Same(again, fresh)) << call.Text;
    }
}

TEST(GdiGlyphRendererTest, DamageCoversEveryChangedPixel)
{
    TGdiGlyphRenderer glyphs;
    TSurface s = Blank(120, 40);
    s.TakeDamage();
    glyphs.TextOut(s, 30, 8, CourierNew(12), "   ", s.Bounds());
    EXPECT_TRUE(s.TakeDamage().IsEmpty()) << "spaces change nothing";

    glyphs.TextOut(s, 30, 8, CourierNew(12), "Tj", s.Bounds());
    const TRect damage = s.TakeDamage();
    const TInk ink = InkOf(s);
    ASSERT_GT(ink.Pixels, 0);
    EXPECT_EQ(Intersect(damage, ink.Box), ink.Box);
}

TEST(GdiGlyphRendererTest, BytesAreCharactersOfTheAnsiCodePage)
{
    TGdiGlyphRenderer glyphs;
    const TFont font = CourierNew(16);
    TSurface question = Blank(40, 40);
    glyphs.TextOut(question, 5, 5, font, "?", question.Bounds());
    // The euro sign, the trade mark sign and e acute of code page 1252.
    for (const char byte : { '\x80', '\x99', '\xE9' }) {
        TSurface s = Blank(40, 40);
        glyphs.TextOut(s, 5, 5, font, std::string(1, byte), s.Bounds());
        EXPECT_GT(InkOf(s).Pixels, 0) << int(static_cast<unsigned char>(byte));
        EXPECT_FALSE(Same(s, question)) << int(static_cast<unsigned char>(byte));
    }
}

TEST(GdiGlyphRendererTest, AnUnknownFontStillDrawsText)
{
    TGdiGlyphRenderer glyphs;
    for (const char* name : { "No Such Font At All 12345", "", "A name longer than any face name can be, by far" }) {
        TFont font = CourierNew(12);
        font.Name = name;
        TSurface s = Blank(60, 30);
        glyphs.TextOut(s, 2, 2, font, "Mx", s.Bounds());
        EXPECT_GT(InkOf(s).Pixels, 0) << name;
    }
}

TEST(GdiGlyphRendererTest, ThreadsTakingTurnsDrawWhatOneThreadDraws)
{
    TGdiGlyphRenderer glyphs;
    const TFont small = CourierNew(10, 0x0000FF);
    const TFont large = CourierNew(30, 0xFF0000, TFontStyle::fsBold);
    auto draw = [&](const TFont& font) {
        TSurface s = Blank(120, 50);
        glyphs.TextOut(s, 1, 1, font, "Rain", s.Bounds());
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

} // namespace Tarvex
