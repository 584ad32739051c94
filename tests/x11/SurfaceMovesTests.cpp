#include "platform/x11/SurfaceMoves.h"

#include "platform/gfx/Surface.h"
#include "support/SurfaceMix.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace Tarvex {
namespace {

using TMoves = std::vector<TSurfaceMoves::TMove>;

constexpr int Cell = 4;
constexpr int Width = 48;
constexpr int Height = 40;

// What a display does with the changes: the moves on its own copy of the
// picture, then the areas put from the surface.
void Replay(TSurface& display, const TSurface& surface, const TMoves& moves, const std::vector<TRect>& areas)
{
    for (const TSurfaceMoves::TMove& move : moves)
        display.Copy(display, move.Source, move.Dest);
    for (const TRect& area : areas)
        display.Copy(surface, area, TPoint { area.Left, area.Top });
}

} // namespace

// Whatever the order of draws and moves, repeating the moves and putting
// the areas rebuilds the picture exactly, frame after frame, whether the
// surface turns its columns or moves their pixels; in a tall picture, also
// where moves leave out black inside their columns.
TEST(SurfaceMoves, RepeatingTheMovesAndPuttingTheAreasRebuildsThePicture)
{
    for (const int height : { Height, 3 * TSurfaceMoves::MinRowsLeftOut })
        for (const int cell : { Cell, Cell + 2 })
            for (const bool turn : { false, true }) {
                SCOPED_TRACE(testing::Message() << height << " rows, cells of " << cell << (turn ? ", turned" : ""));
                std::mt19937 random(20261217);
                const TSurface other = Testing::Patterned(Width, height);
                TSurface surface = Testing::Patterned(Width, height);
                surface.TurnColumns(turn);
                TSurfaceMoves changes(surface);
                TSurface display(Width, height);
                TSurface out(Width, height);
                TMoves moves;
                std::vector<TRect> areas;
                for (int round = 0; round < 300; ++round) {
                    for (int step = 0; step < 30; ++step)
                        Testing::SurfaceMixStep(surface, other, out, cell, random);
                    changes.Take(moves, areas);
                    Replay(display, surface, moves, areas);
                    Testing::ExpectSamePicture(surface, display, round);
                }
            }
}

TEST(SurfaceMoves, AMoveCarriesWhatWasDrawnBeforeItAndSendsNothingElse)
{
    TSurface surface(Width, Height);
    TSurfaceMoves changes(surface);
    TMoves moves;
    std::vector<TRect> areas;
    changes.Take(moves, areas);
    EXPECT_EQ(areas, std::vector<TRect>({ surface.Bounds() })) << "a new picture goes whole";

    surface.Fill(TRect { 8, 4, 12, 8 }, 0x00FF00);
    surface.Copy(surface, TRect { 8, 0, 12, Height - Cell }, TPoint { 8, Cell });
    changes.Take(moves, areas);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].Source, (TRect { 8, 0, 12, Height - Cell }));
    EXPECT_EQ(moves[0].Dest, (TPoint { 8, Cell }));
    EXPECT_EQ(areas, std::vector<TRect>({ TRect { 8, 4, 12, 12 } })) << "the cell and where it went, joined";
}

// Black rows at the top of a column scrolled down, but for the last few
// that come down onto colour, and rows at its bottom where black comes onto
// black, are not moved.
TEST(SurfaceMoves, AMoveOfColumnsLeavesOutBlackLandingOnBlack)
{
    TSurface surface(Width, Height);
    TSurfaceMoves changes(surface);
    surface.Fill(surface.Bounds(), 0);
    surface.Fill(TRect { 8, 12, 12, 20 }, 0x00FF00);
    TMoves moves;
    std::vector<TRect> areas;
    changes.Take(moves, areas);

    surface.Copy(surface, TRect { 8, 0, 12, Height - Cell }, TPoint { 8, Cell });
    changes.Take(moves, areas);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].Source, (TRect { 8, 8, 12, 20 })) << "the coloured rows and the black above them";
    EXPECT_EQ(moves[0].Dest, (TPoint { 8, 12 }));
    EXPECT_TRUE(areas.empty());

    // Black copied into the column is not known black: it moves whole.
    TSurface black(Cell, Height);
    surface.Copy(black, black.Bounds(), TPoint { 8, 0 });
    changes.Take(moves, areas);
    surface.Copy(surface, TRect { 8, 0, 12, Height - Cell }, TPoint { 8, Cell });
    changes.Take(moves, areas);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].Source, (TRect { 8, 0, 12, Height - Cell }));

    // So are pixels written straight into the rows, as a glyph renderer does.
    surface.Fill(surface.Bounds(), 0);
    changes.Take(moves, areas);
    surface.Row(30)[20] = 0xFFFFFF;
    surface.Written(TRect { 18, 29, 22, 31 });
    changes.Take(moves, areas);
    EXPECT_EQ(areas, std::vector<TRect>({ TRect { 18, 29, 22, 31 } }));
    surface.Copy(surface, TRect { 20, 0, 24, Height - Cell }, TPoint { 20, Cell });
    changes.Take(moves, areas);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].Source, (TRect { 20, 24, 24, 32 }));
}

// Enough black landing on black inside a column splits its move in two,
// the lower part first; a little does not.
TEST(SurfaceMoves, AMoveOfColumnsLeavesOutMuchBlackInsideIt)
{
    constexpr int Gap = TSurfaceMoves::MinRowsLeftOut;
    const struct {
        int Gap;
        bool Split;
    } cases[] = { { Gap, true }, { Gap - 2, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Gap);
        // Colour in rows 4 to 8, and again c.Gap + 4 rows lower: between
        // them the move brings black onto black.
        TSurface surface(Width, 2 * Gap);
        TSurfaceMoves changes(surface);
        surface.Fill(surface.Bounds(), 0);
        surface.Fill(TRect { 8, 4, 12, 8 }, 0x00FF00);
        surface.Fill(TRect { 8, c.Gap + 12, 12, c.Gap + 16 }, 0x00FF00);
        TMoves moves;
        std::vector<TRect> areas;
        changes.Take(moves, areas);
        surface.Copy(surface, TRect { 8, 0, 12, 2 * Gap - Cell }, TPoint { 8, Cell });
        changes.Take(moves, areas);
        std::vector<TRect> sources;
        for (const TSurfaceMoves::TMove& move : moves) {
            sources.push_back(move.Source);
            EXPECT_EQ(move.Dest, (TPoint { 8, move.Source.Top + Cell }));
        }
        const TRect lower { 8, c.Gap + 8, 12, c.Gap + 16 };
        const TRect upper { 8, 0, 12, 8 };
        const TRect whole { 8, 0, 12, c.Gap + 16 };
        EXPECT_EQ(sources, c.Split ? std::vector<TRect>({ lower, upper }) : std::vector<TRect>({ whole }));
    }
}

// Black over what is known black leaves nothing to send; over colour, or
// over black the surface only saw drawn, it sends the area.
TEST(SurfaceMoves, BlackOverKnownBlackSendsNothing)
{
    TSurface surface(Width, Height);
    TSurfaceMoves changes(surface);
    surface.Fill(surface.Bounds(), 0);
    surface.Fill(TRect { 8, 12, 12, 20 }, 0x00FF00);
    surface.SetPixel(30, 30, clBlack);
    TMoves moves;
    std::vector<TRect> areas;
    changes.Take(moves, areas);

    surface.Fill(TRect { 0, 0, 8, 8 }, 0);
    surface.Fill(TRect { 8, 4, 12, 12 }, 0);
    changes.Take(moves, areas);
    EXPECT_TRUE(areas.empty());

    for (const TRect& area : { TRect { 8, 16, 12, 24 }, TRect { 28, 28, 32, 32 } }) {
        surface.Fill(area, 0);
        changes.Take(moves, areas);
        EXPECT_EQ(areas, std::vector<TRect>({ area }));
    }
    EXPECT_EQ(surface.Pixel(9, 17), clBlack);
}

// Past what one take can hold, and after a resize, the whole picture goes
// and no moves; a resized surface is known black.
TEST(SurfaceMoves, TooManyAreasOrANewSizeSendTheWholePicture)
{
    TSurface surface(Width, Height);
    TSurfaceMoves changes(surface);
    TMoves moves;
    std::vector<TRect> areas;
    changes.Take(moves, areas);
    surface.Copy(surface, TRect { 0, 0, 4, 36 }, TPoint { 0, 4 });
    for (std::size_t i = 0; i <= TSurfaceMoves::MaxKeptAreas; ++i)
        surface.SetPixel(static_cast<int>(i % 2) * 10, static_cast<int>(i % Height), 0xFFFFFF);
    changes.Take(moves, areas);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(areas, std::vector<TRect>({ surface.Bounds() }));

    surface.Copy(surface, TRect { 0, 0, 4, 36 }, TPoint { 0, 4 });
    surface.SetSize(Width + 4, Height);
    changes.Take(moves, areas);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(areas, std::vector<TRect>({ surface.Bounds() }));
    surface.Fill(TRect { 0, 0, 8, 8 }, 0);
    changes.Take(moves, areas);
    EXPECT_TRUE(areas.empty());
}

} // namespace Tarvex
