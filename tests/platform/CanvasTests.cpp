#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Surface.h"

#include <gtest/gtest.h>

#include <string>

namespace Tarvex {
namespace {

constexpr TColor kBack = 0x101010;
constexpr TColor kBrush = 0x00FF00;
constexpr TColor kPen = 0xFF0000;

TColor Tag(int x, int y) { return MakeColor(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0x77); }

void FillPattern(TSurface& s)
{
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            s.SetPixel(x, y, Tag(x, y));
}

// Which colour each pixel has, as rows of characters, for readable
// expectations: '.' background, 'B' brush, 'P' pen, '?' anything else.
std::string Picture(const TSurface& s)
{
    std::string out;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            const TColor c = s.Pixel(x, y);
            out += c == kBack ? '.' : c == kBrush ? 'B' : c == kPen ? 'P' : '?';
        }
        out += '\n';
    }
    return out;
}

struct CanvasTest : ::testing::Test {
    TSurface Surface { 8, 6 };
    TCanvas Canvas { Surface, nullptr };
    void SetUp() override
    {
        Surface.Fill(Surface.Bounds(), kBack);
        Canvas.Brush.Color = kBrush;
        Canvas.Pen.Color = kPen;
    }
};

} // namespace

TEST_F(CanvasTest, RectangleWithClearPenFillsWithoutRightAndBottomEdge)
{
    Canvas.Pen.Style = TPenStyle::psClear;
    Canvas.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Picture(Surface),
        "........\n"
        ".BBBB...\n"
        ".BBBB...\n"
        ".BBBB...\n"
        "........\n"
        "........\n");
}

TEST_F(CanvasTest, RectangleWithSolidPenDrawsOutlineAndFillsInside)
{
    Canvas.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Picture(Surface),
        "........\n"
        ".PPPPP..\n"
        ".PBBBP..\n"
        ".PBBBP..\n"
        ".PPPPP..\n"
        "........\n");
}

TEST_F(CanvasTest, RectangleWithClearBrushDrawsOutlineOnly)
{
    Canvas.Brush.Style = TBrushStyle::bsClear;
    Canvas.Rectangle(0, 0, 4, 6);
    EXPECT_EQ(Picture(Surface),
        "PPPP....\n"
        "P..P....\n"
        "P..P....\n"
        "P..P....\n"
        "P..P....\n"
        "PPPP....\n");
}

TEST_F(CanvasTest, RectangleWithClearPenAndBrushDrawsNothing)
{
    Canvas.Brush.Style = TBrushStyle::bsClear;
    Canvas.Pen.Style = TPenStyle::psClear;
    Canvas.Rectangle(0, 0, 8, 6);
    EXPECT_EQ(Picture(Surface),
        "........\n"
        "........\n"
        "........\n"
        "........\n"
        "........\n"
        "........\n");
}

TEST_F(CanvasTest, RectangleIsClippedToTheSurface)
{
    Canvas.Rectangle(-2, 3, 12, 10);
    EXPECT_EQ(Picture(Surface),
        "........\n"
        "........\n"
        "........\n"
        "PPPPPPPP\n"
        "BBBBBBBB\n"
        "BBBBBBBB\n");
}

TEST_F(CanvasTest, FillRectUsesTheBrushOnly)
{
    Canvas.FillRect(Rect(2, 1, 5, 3));
    const std::string filled = Picture(Surface);
    EXPECT_EQ(filled,
        "........\n"
        "..BBB...\n"
        "..BBB...\n"
        "........\n"
        "........\n"
        "........\n");
    // A clear brush fills nothing: the picture stays as it was.
    Canvas.Brush.Style = TBrushStyle::bsClear;
    Canvas.Brush.Color = kPen;
    Canvas.FillRect(Surface.Bounds());
    EXPECT_EQ(Picture(Surface), filled);
}

TEST_F(CanvasTest, TextOutWithoutRendererDoesNothing)
{
    Canvas.TextOut(0, 0, "Hello");
    Canvas.TextOut(3, 2, "Hello");
    EXPECT_EQ(Picture(Surface),
        "........\n"
        "........\n"
        "........\n"
        "........\n"
        "........\n"
        "........\n");
}

TEST(CanvasCopyTest, CopyRectColumnByColumnMirrorsABitmap)
{
    TBitmap source(nullptr);
    source.SetWidth(7);
    source.SetHeight(5);
    FillPattern(source.Canvas().Surface());
    TBitmap mirror(nullptr);
    mirror.SetWidth(7);
    mirror.SetHeight(5);
    const int w = source.Width();
    const int h = source.Height();
    for (int x = 0; x < w; ++x)
        mirror.Canvas().CopyRect(Rect(w - 1 - x, 0, w - x, h), source.Canvas(), Rect(x, 0, x + 1, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(mirror.Canvas().Surface().Pixel(x, y), Tag(w - 1 - x, y)) << x << "," << y;
}

TEST(CanvasCopyTest, CopyRectScalesByNearestPixel)
{
    TSurface src(3, 2);
    FillPattern(src);
    TCanvas from(src, nullptr);
    TSurface dst(6, 6);
    TCanvas to(dst, nullptr);
    to.CopyRect(Rect(0, 0, 6, 6), from, Rect(0, 0, 3, 2));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(dst.Pixel(x, y), Tag(x / 2, y / 3));
}

TEST(CanvasCopyTest, CopyRectLeavesPixelsOfMissingSourceUnchanged)
{
    TSurface src(4, 4);
    FillPattern(src);
    TCanvas from(src, nullptr);
    TSurface dst(6, 6);
    dst.Fill(dst.Bounds(), kBack);
    TCanvas to(dst, nullptr);
    to.CopyRect(Rect(1, 1, 6, 6), from, Rect(-2, 1, 3, 6));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool copied = x >= 3 && y >= 1 && y < 4;
            EXPECT_EQ(dst.Pixel(x, y), copied ? Tag(x - 3, y) : kBack) << x << "," << y;
        }
}

TEST(CanvasCopyTest, CopyRectWithinOneCanvasIsOverlapSafe)
{
    TSurface s(10, 10);
    FillPattern(s);
    TCanvas canvas(s, nullptr);
    canvas.CopyRect(Rect(0, 3, 10, 10), canvas, Rect(0, 0, 10, 7));
    for (int y = 3; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(s.Pixel(x, y), Tag(x, y - 3));
    canvas.CopyMode = TCopyMode::cmSrcInvert;
    canvas.CopyRect(Rect(0, 1, 10, 10), canvas, Rect(0, 0, 10, 9));
    TSurface check(10, 10);
    FillPattern(check);
    TCanvas checkCanvas(check, nullptr);
    checkCanvas.CopyRect(Rect(0, 3, 10, 10), checkCanvas, Rect(0, 0, 10, 7));
    for (int y = 1; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(s.Pixel(x, y), check.Pixel(x, y) ^ check.Pixel(x, y - 1)) << x << "," << y;
}

TEST(CanvasCopyTest, CopyModesCombinePerPixel)
{
    TSurface src(1, 1);
    src.SetPixel(0, 0, 0x0F0F0F);
    TCanvas from(src, nullptr);
    TSurface dst(1, 1);
    TCanvas to(dst, nullptr);
    const struct {
        TCopyMode Mode;
        TColor Expected;
    } cases[] = {
        { TCopyMode::cmSrcCopy, 0x0F0F0F },
        { TCopyMode::cmBlackness, 0x000000 },
        { TCopyMode::cmWhiteness, 0xFFFFFF },
        { TCopyMode::cmSrcInvert, 0x3C3C3C ^ 0x0F0F0F },
        { TCopyMode::cmSrcAnd, 0x3C3C3C & 0x0F0F0F },
        { TCopyMode::cmSrcPaint, 0x3C3C3C | 0x0F0F0F },
    };
    for (const auto& c : cases) {
        dst.SetPixel(0, 0, 0x3C3C3C);
        to.CopyMode = c.Mode;
        to.CopyRect(Rect(0, 0, 1, 1), from, Rect(0, 0, 1, 1));
        EXPECT_EQ(dst.Pixel(0, 0), c.Expected) << static_cast<unsigned>(c.Mode);
    }
}

TEST(CanvasCopyTest, DrawIsClippedAtNegativeAndBeyondEdgeOrigins)
{
    TSurface src(4, 3);
    FillPattern(src);
    TCanvas from(src, nullptr);
    const TPoint origins[] = { { -2, -1 }, { 4, 3 }, { -3, 4 }, { 6, -2 }, { -4, 0 }, { 0, 6 }, { 2, 2 } };
    for (const TPoint o : origins) {
        TSurface dst(6, 6);
        dst.Fill(dst.Bounds(), kBack);
        TCanvas to(dst, nullptr);
        to.Draw(o.X, o.Y, from);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                const int sx = x - o.X;
                const int sy = y - o.Y;
                const bool inside = sx >= 0 && sx < 4 && sy >= 0 && sy < 3;
                EXPECT_EQ(dst.Pixel(x, y), inside ? Tag(sx, sy) : kBack)
                    << "origin " << o.X << "," << o.Y << " pixel " << x << "," << y;
            }
    }
}

TEST(BitmapTest, ResizingKeepsTheCanvasOnTheSurface)
{
    TBitmap bitmap(nullptr);
    EXPECT_EQ(bitmap.Width(), 0);
    bitmap.SetWidth(10);
    bitmap.SetHeight(4);
    EXPECT_EQ(bitmap.Width(), 10);
    EXPECT_EQ(bitmap.Height(), 4);
    EXPECT_EQ(bitmap.Canvas().Surface().Width(), 10);
    bitmap.Canvas().Brush.Color = 0x445566;
    bitmap.Canvas().FillRect(Rect(0, 0, 10, 4));
    EXPECT_EQ(bitmap.Canvas().Surface().Pixel(9, 3), 0x445566u);
    bitmap.SetHeight(8);
    EXPECT_EQ(bitmap.Canvas().Surface().Height(), 8);
    bitmap.Canvas().FillRect(Rect(0, 0, 10, 8));
    EXPECT_EQ(bitmap.Canvas().Surface().Pixel(9, 7), 0x445566u);
}

TEST(BitmapTest, MonochromeReducesToBlackAndWhite)
{
    TBitmap bitmap(nullptr);
    bitmap.SetWidth(3);
    bitmap.SetHeight(1);
    TSurface& s = bitmap.Canvas().Surface();
    s.SetPixel(0, 0, clBlack);
    s.SetPixel(1, 0, 0x010000);
    s.SetPixel(2, 0, clWhite);
    bitmap.SetMonochrome(true);
    EXPECT_TRUE(bitmap.Monochrome());
    EXPECT_EQ(s.Pixel(0, 0), clBlack);
    EXPECT_EQ(s.Pixel(1, 0), clWhite);
    EXPECT_EQ(s.Pixel(2, 0), clWhite);
}

} // namespace Tarvex
