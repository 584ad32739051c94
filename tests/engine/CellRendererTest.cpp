/*
 * Draws single cells through Engine->DrawCell and reads their pixels back, to pin down colour,
 * glyph position, mirroring, reuse of drawn cells, fonts and clipping. The expected picture comes
 * from the fixture's ReferenceCell or GlyphAlone, or from a cell captured earlier and reversed. A
 * test starts the engine, sets the state the drawing depends on (flash phase, mirror, font),
 * draws, then compares. CharGrid is checked beside the pixels because some kinds show a glyph
 * without recording it.
 */
#include "support/EngineFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace Tarvex::Testing {
namespace {

class EngineCellRenderer : public EngineFixture {
protected:
    // Reads each row from its right end: with size 4, index 4 (row 1, x 0) takes the pixel at
    // index 7. The row width is the engine's current cell size, so the cell must have been
    // captured at that same size.
    std::vector<TColor> Flipped(const std::vector<TColor>& cell)
    {
        const int size = Cell();
        std::vector<TColor> flipped(cell.size());
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                flipped[y * size + x] = cell[y * size + size - 1 - x];
        return flipped;
    }

    // Stops at the first pixel that is not black; an empty vector counts as having no ink.
    static bool HasInk(const std::vector<TColor>& cell)
    {
        for (TColor pixel : cell)
            if (pixel != clBlack)
                return true;
        return false;
    }

    // Whether picture's size-square at (left, top) is, pixel for pixel, cell.
    static bool ShowsAt(const TSurface& picture, int left, int top, const std::vector<TColor>& cell, int size)
    {
        // The caller has to keep the square inside the picture, as the coordinates go to Pixel
        // unchecked. The first differing pixel ends the comparison, which keeps a search over many
        // offsets short.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (picture.Pixel(left + x, top + y) != cell[static_cast<std::size_t>(y * size + x)])
                    return false;
        return true;
    }

    // Anti-aliased ink over black never exceeds the font colour in any
    // channel, and the fully covered pixels are the font colour itself.
    static void ExpectInkOf(const std::vector<TColor>& cell, TColor ink)
    {
        bool fullyInked = false;
        for (TColor pixel : cell) {
            // A failed ASSERT returns from this helper only: the full-coverage check below is
            // skipped, but the calling test goes on to its next statement.
            ASSERT_LE(RedOf(pixel), RedOf(ink)) << std::hex << pixel;
            ASSERT_LE(GreenOf(pixel), GreenOf(ink)) << std::hex << pixel;
            ASSERT_LE(BlueOf(pixel), BlueOf(ink)) << std::hex << pixel;
            fullyInked = fullyInked || pixel == ink;
        }
        // The upper limits alone would also accept a darker colour or a black cell; one exact
        // match rules those out.
        EXPECT_TRUE(fullyInked) << "no pixel of the cell is 0x" << std::hex << ink;
    }
};

TEST_F(EngineCellRenderer, EachKindHasItsColourAndOnlyTheRainsKindsAreRecorded)
{
    struct TCase {
        const char* Name;
        CellKind Kind;
        bool FlashPhase;
        std::uint8_t Glyph;
        TColor Ink; // black: the cell is blacked
        // Whether the grid holds the drawn byte afterwards; if not, it must still hold what was
        // there before.
        bool Recorded;
    };
    // The flash phase dims the head but leaves a normal cell as it was. A blank cell is black and
    // yet records its 'H', so neither the screen nor the grid can be inferred from the other.
    const TCase cases[] = {
        { "blank", CellKind::ckBlank, false, 'H', clBlack, true },
        { "trail", CellKind::ckTrail, false, 'H', Trail, true },
        { "normal", CellKind::ckNormal, false, 'H', Medium, true },
        { "head", CellKind::ckHead, false, 'H', Bright, true },
        { "head while flashing", CellKind::ckHead, true, 'H', Dimmed, true },
        { "normal while flashing", CellKind::ckNormal, true, 'H', Medium, true },
        { "shock while flashing", CellKind::ckShock, true, 'H', Bright, false },
        { "shock clear with a glyph", CellKind::ckShockClear, false, 'H', Medium, false },
        { "shock clear with a space", CellKind::ckShockClear, false, ' ', clBlack, false },
    };
    StartQuiet();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Repainting for each case removes the previous case's cell and gives the neighbours a
        // colour in which stray drawing shows.
        PaintAll(Marker);
        // No case draws 'Q', so finding it afterwards proves that the grid was left alone.
        Engine->CharGrid[6][5] = 'Q';
        Engine->FlashPhase = c.FlashPhase;

        Engine->DrawCell(6, 5, c.Glyph, c.Kind);

        const std::vector<TColor> cell = CellPixels(6, 5);
        if (c.Ink == clBlack) {
            EXPECT_TRUE(CellIs(6, 5, clBlack));
        } else {
            ExpectInkOf(cell, c.Ink);
            EXPECT_EQ(cell, ReferenceCell(c.Glyph, c.Ink)) << "the cell, black background included, is the glyph";
        }
        EXPECT_EQ(Engine->CharGrid[6][5], c.Recorded ? c.Glyph : 'Q');
        // Column 6, row 5 has neighbours on all sides; the eight around it must keep the marker,
        // so drawing may not spill over the cell's bounds.
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr)
                if (dc != 0 || dr != 0) {
                    EXPECT_TRUE(CellIs(6 + dc, 5 + dr, Marker)) << "neighbour " << dc << "," << dr;
                }
    }
}

// Where the glyph sits is found from the pixels: the glyph is drawn alone,
// away from every edge, and the test looks for each place in it that shows
// exactly what the engine's cell shows.
TEST_F(EngineCellRenderer, GlyphSitsAQuarterOfItsSizeAboveTheTopForEveryCellSize)
{
    for (int index = 0; index < 8; ++index) {
        SCOPED_TRACE(testing::Message() << "cell size index " << index);
        Store.Clear();
        StartQuiet({}, TRecord().Set("CellSize", index));
        const TGlyphRise& expected = GlyphRises[index];
        // Ties the table row to the running engine: with another cell size the expected rise would
        // belong to a different glyph.
        ASSERT_EQ(Engine->CellSize, expected.CellSize);
        const int size = Cell();
        // A capital and a descender; a bar as tall as the cell would match
        // at many heights.
        for (std::uint8_t glyph : std::string("Mg")) {
            SCOPED_TRACE(testing::Message() << "glyph " << glyph);
            Engine->DrawCell(1, 1, glyph, CellKind::ckNormal);
            const std::vector<TColor> cell = CellPixels(1, 1);
            // A cell without ink could match many empty places around the glyph, and the search
            // would say nothing about position.
            ASSERT_TRUE(HasInk(cell));

            const auto alone = GlyphAlone(glyph, Medium, 3 * size, 3 * size, size, size);
            // This refers into the object held by alone, which therefore has to stay in scope for
            // the whole search.
            const TSurface& picture = alone->Canvas().Surface();
            std::vector<std::pair<int, int>> places;
            // Offsets of up to one cell each way stay inside the picture of three by three cells.
            // With size 24 the left edge runs from 0 to 48, and the last column read is 48 + 23 =
            // 71 of 72.
            for (int dy = -size; dy <= size; ++dy)
                for (int dx = -size; dx <= size; ++dx)
                    if (ShowsAt(picture, size + dx, size + dy, cell, size))
                        places.emplace_back(dx, dy);
            // Comparing the whole list fails both when no place matches and when several do. A
            // rise of 6 would mean that the cell's top row shows row 6 of the glyph's character
            // cell, the rows above being cut off.
            EXPECT_EQ(places, (std::vector<std::pair<int, int>> { { 0, expected.Rise } }))
                << "the cell's top-left, from the top-left of the glyph's character cell";
        }
    }
}

TEST_F(EngineCellRenderer, MirroredGlyphIsThePlainOneReversedLeftToRight)
{
    for (int index : { 0, 3, 7 }) {
        SCOPED_TRACE(testing::Message() << "cell size index " << index);
        Store.Clear();
        StartQuiet({}, TRecord().Set("CellSize", index));
        for (std::uint8_t glyph : std::string("L7g")) {
            SCOPED_TRACE(testing::Message() << "glyph " << glyph);
            // The previous glyph left mirroring on, so it has to be switched off before the plain
            // picture is taken.
            Engine->SetMirror(false);
            Engine->DrawCell(2, 2, glyph, CellKind::ckHead);
            // Captured now because the mirrored draw below goes into the same cell.
            const std::vector<TColor> plain = CellPixels(2, 2);
            ASSERT_NE(plain, Flipped(plain)) << "the glyph must not be symmetric for this to show anything";

            Engine->SetMirror(true);
            Engine->DrawCell(2, 2, glyph, CellKind::ckHead);
            EXPECT_EQ(CellPixels(2, 2), Flipped(plain));
            EXPECT_EQ(Engine->CharGrid[2][2], glyph) << "the grid holds the byte, mirrored or not";
        }
    }
}

// Cells come from a cache once drawn; a cell drawn again, after every other
// glyph and ink has been through the cache, must still be the cell drawn
// afresh, for every byte, ink and orientation.
TEST_F(EngineCellRenderer, EveryCellDrawnAgainIsTheCellDrawnAfresh)
{
    struct TInk {
        CellKind Kind;
        bool FlashPhase;
        TColor Ink; // black: the cell is blacked
    };
    // Some kinds share an ink, such as head and shock, and the head appears with two inks that
    // differ only by flash phase. Mixing up either would show in the comparison.
    const TInk inks[] = {
        { CellKind::ckBlank, false, clBlack },
        { CellKind::ckTrail, false, Trail },
        { CellKind::ckNormal, false, Medium },
        { CellKind::ckHead, false, Bright },
        { CellKind::ckHead, true, Dimmed },
        { CellKind::ckShock, false, Bright },
        { CellKind::ckShockClear, false, Medium },
    };
    for (int index : { 0, 3 }) {
        Store.Clear();
        StartQuiet({}, TRecord().Set("CellSize", index));
        // Both orientations run on one engine, so the mirrored draws follow a full set of plain
        // ones and would reveal a plain cell reused by mistake.
        for (bool mirrored : { false, true }) {
            Engine->SetMirror(mirrored);
            // The first pass only draws: 7 inks times 256 bytes, 1792 cells. The second draws them
            // again in the same order and compares, so each cell has had all the others drawn
            // since its last turn.
            for (int pass = 0; pass < 2; ++pass)
                for (const TInk& ink : inks)
                    for (int glyph = 0; glyph < 256; ++glyph) {
                        Engine->FlashPhase = ink.FlashPhase;
                        Engine->DrawCell(3, 2, static_cast<std::uint8_t>(glyph), ink.Kind);
                        if (pass == 0)
                            continue;
                        // A blacked cell has no glyph to refer to, so its expected pixels are
                        // built directly.
                        const std::vector<TColor> expected = ink.Ink == clBlack
                            ? std::vector<TColor>(static_cast<std::size_t>(Cell() * Cell()), clBlack)
                            : ReferenceCell(static_cast<std::uint8_t>(glyph), ink.Ink, mirrored);
                        ASSERT_EQ(CellPixels(3, 2), expected)
                            << "cell size " << Cell() << ", mirrored " << mirrored << ", kind "
                            << static_cast<int>(ink.Kind) << ", flash " << ink.FlashPhase << ", glyph " << glyph;
                    }
        }
    }
}

TEST_F(EngineCellRenderer, FontNameAndBoldReachTheGlyphs)
{
    StartQuiet();
    Engine->DrawCell(1, 1, 'W', CellKind::ckNormal);
    const std::vector<TColor> boldCourier = CellPixels(1, 1);
    // ReferenceCell is given no font, so it has to follow the engine's current font for this and
    // the later comparisons to hold.
    EXPECT_EQ(boldCourier, ReferenceCell('W', Medium));

    Engine->SetFontBold(false);
    EXPECT_FALSE(Engine->FontBold);
    // The same byte and kind were just drawn in bold; a picture kept from before the change would
    // show up here.
    Engine->DrawCell(1, 1, 'W', CellKind::ckNormal);
    // Needed beside the reference check, which would also pass if engine and reference both
    // ignored the change.
    EXPECT_NE(CellPixels(1, 1), boldCourier);
    EXPECT_EQ(CellPixels(1, 1), ReferenceCell('W', Medium));

    Engine->SetFontName("DejaVu Serif");
    EXPECT_EQ(Engine->FontName, "DejaVu Serif");
    Engine->DrawCell(1, 1, 'W', CellKind::ckNormal);
    EXPECT_EQ(CellPixels(1, 1), ReferenceCell('W', Medium));
}

// On a screen that is no multiple of the cell size the last column and row
// stick out past the edges; they are drawn, clipped, and recorded.
TEST_F(EngineCellRenderer, LastColumnAndRowAreDrawnClippedAndRecorded)
{
    // 1000 / 24 gives 41 and 700 / 24 gives 29, both rounded down. Counts are also the last valid
    // indices: column 41 starts at pixel 984 with 16 pixels visible, row 29 at 696 with 4.
    StartQuiet({ .ScreenWidth = 1000, .ScreenHeight = 700 });
    ASSERT_EQ(Engine->ColCount, 41);
    ASSERT_EQ(Engine->RowCount, 29);

    Engine->DrawCell(41, 29, '|', CellKind::ckHead);

    EXPECT_EQ(Engine->CharGrid[41][29], '|');
    const std::vector<TColor> expected = ReferenceCell('|', Bright);
    bool inkOnScreen = false;
    for (int y = 29 * 24; y < 700; ++y)
        for (int x = 41 * 24; x < 1000; ++x) {
            // The index goes into the full, unclipped cell: pixel (999, 699) is its row 3, column
            // 15, so index 3 * 24 + 15 = 87.
            ASSERT_EQ(Screen().Pixel(x, y), expected[(y - 29 * 24) * 24 + x - 41 * 24]) << x << "," << y;
            inkOnScreen = inkOnScreen || Screen().Pixel(x, y) != clBlack;
        }
    // Were the visible corner of the reference all black, the loop would pass with nothing drawn.
    EXPECT_TRUE(inkOnScreen);
}

} // namespace
} // namespace Tarvex::Testing
