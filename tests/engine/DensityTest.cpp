#include "support/EngineFixture.h"

#include "platform/gfx/Canvas.h"

#include <algorithm>

namespace Tarvex::Testing {
namespace {

class EngineDensity : public EngineFixture {
protected:
    // The rows of the screen that hold ink, top and bottom, or -1 for none.
    struct TInkRows {
        int Top { -1 };
        int Bottom { -1 };
    };
    TInkRows InkRows()
    {
        TInkRows rows;
        const TSurface& screen = Screen();
        for (int y = 0; y < screen.Height(); ++y)
            for (int x = 0; x < screen.Width(); ++x)
                if ((screen.Pixel(x, y) & 0xFFFFFF) != clBlack) {
                    rows.Top = rows.Top < 0 ? y : rows.Top;
                    rows.Bottom = y;
                    break;
                }
        return rows;
    }
};

// The stored size is in 96-dpi units: a cell is that many pixels times the
// density over 96, rounded to nearest with halves up, and the font one
// unit less, scaled alike.
TEST_F(EngineDensity, CellsAndFontKeepTheirSizeInUnitsAtEveryDensity)
{
    struct TCase {
        int PixelsPerInch, SizeIndex;
        int CellSize, FontSize, ColCount, RowCount;
    };
    const TCase cases[] = {
        { 96, 3, 24, 23, 42, 32 },
        { 120, 3, 30, 29, 34, 25 }, // 23 x 1.25 = 28.75
        { 144, 3, 36, 35, 28, 21 }, // 23 x 1.5 = 34.5, half up
        { 192, 3, 48, 46, 21, 16 },
        { 120, 0, 10, 9, 102, 76 }, // 7 x 1.25 = 8.75
        { 144, 7, 135, 134, 7, 5 }, // 89 x 1.5 = 133.5
        { 192, 0, 16, 14, 64, 48 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.PixelsPerInch << " dpi, index " << c.SizeIndex);
        TRecord().Set("CellSize", c.SizeIndex).StoreIn(Store);
        Start({ .PixelsPerInch = c.PixelsPerInch });
        EXPECT_EQ(Engine->CellSize, c.CellSize);
        EXPECT_EQ(Engine->FontSize, c.FontSize);
        EXPECT_EQ(Engine->ColCount, c.ColCount);
        EXPECT_EQ(Engine->RowCount, c.RowCount);
        EXPECT_EQ(Engine->GlyphBitmap.Width(), c.CellSize);
        EXPECT_EQ(Engine->GlyphBitmap.Height(), c.CellSize);
        EXPECT_EQ(Engine->GlyphBitmap.Canvas().Font.Size, c.FontSize);
        EXPECT_EQ(Engine->MirrorBitmap.Width(), c.CellSize);
    }
}

// The same glyph in the same cell, drawn at 96 and at 192 dpi: at 192 it
// lies in the cell twice as far down and stands about twice as tall.
TEST_F(EngineDensity, AGlyphAtTwiceTheDensityIsDrawnTwiceAsBig)
{
    TInkRows at[2];
    const int densities[] = { 96, 192 };
    for (int i = 0; i < 2; ++i) {
        StartQuiet({ .ScreenWidth = 480, .ScreenHeight = 480, .PixelsPerInch = densities[i] });
        PaintAll(clBlack);
        Engine->DrawCell(2, 3, 'H', CellKind::ckHead);
        at[i] = InkRows();
        ASSERT_GE(at[i].Top, 0) << densities[i] << " dpi: nothing was drawn";
        EXPECT_GE(at[i].Top, 3 * Cell()) << densities[i] << " dpi";
        EXPECT_LT(at[i].Bottom, 4 * Cell()) << densities[i] << " dpi";
    }
    const int height96 = at[0].Bottom - at[0].Top + 1;
    const int height192 = at[1].Bottom - at[1].Top + 1;
    EXPECT_NEAR(height192, 2 * height96, 2) << "ink " << height96 << " px tall at 96 dpi, " << height192 << " at 192";
}

// A target that keeps its cells in pixels (the preview's) takes the stored
// size as it is, whatever the density.
TEST_F(EngineDensity, ATargetThatKeepsPixelsTakesTheStoredSizeAsIs)
{
    class TPixelTarget final : public TRainTarget {
    public:
        TPixelTarget(TGlyphRenderer& glyphs)
            : m_bitmap(&glyphs)
        {
            m_bitmap.SetWidth(152);
            m_bitmap.SetHeight(112);
        }
        TCanvas& Canvas() override { return m_bitmap.Canvas(); }
        int Height() const override { return m_bitmap.Height(); }
        bool CellsFollowDensity() const override { return false; }

    private:
        TBitmap m_bitmap;
    };
    TRecord().Set("CellSize", 3).StoreIn(Store);
    TEngineTestPlatform platform(Store, Scripted, 1024, 768, 144);
    TPixelTarget target(platform.Glyphs());
    MoveTimer engine(platform, target, Travel);
    EXPECT_EQ(engine.CellSize, 24);
    EXPECT_EQ(engine.FontSize, 23);
}

} // namespace
} // namespace Tarvex::Testing
