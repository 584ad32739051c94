#include "platform/gfx/Surface.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace Tarvex {
namespace {

constexpr int Cell = 4;
constexpr int Width = 48;
constexpr int Height = 40;

// What a display does with the changes: the moves on its own copy of the
// picture, then the areas put from the surface.
void Replay(TSurface& display, const TSurface& surface, const std::vector<TSurface::TMove>& moves,
    const std::vector<TRect>& areas)
{
    for (const TSurface::TMove& move : moves)
        display.Copy(display, move.Source, move.Dest);
    for (const TRect& area : areas)
        display.Copy(surface, area, TPoint { area.Left, area.Top });
}

void ExpectSamePicture(const TSurface& a, const TSurface& b, int round)
{
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << "round " << round << " at " << x << "," << y;
}

// The rain's own mix: cells drawn anywhere, columns scrolled down a cell,
// pictures copied in from elsewhere, and now and then a sideways move.
void RandomFrame(TSurface& surface, const TSurface& other, std::mt19937& random)
{
    const int Height = surface.Height();
    std::uniform_int_distribution<int> column(0, Width / Cell - 1);
    std::uniform_int_distribution<int> row(0, Height / Cell - 1);
    std::uniform_int_distribution<int> kind(0, 11);
    std::uniform_int_distribution<std::uint32_t> colour(1, 0xFFFFFF);
    for (int step = 0; step < 30; ++step) {
        const int x = column(random) * Cell;
        const int y = row(random) * Cell;
        switch (kind(random)) {
        case 0:
        case 1:
        case 2:
            surface.Copy(surface, TRect { x, 0, x + Cell, Height - Cell }, TPoint { x, Cell });
            surface.Fill(TRect { x, 0, x + Cell, Cell }, 0);
            break;
        case 3:
            surface.Copy(other, TRect { x, y, x + Cell, y + Cell }, TPoint { x, y });
            break;
        case 4:
            surface.Copy(surface, TRect { x, y, x + 2 * Cell, y + Cell }, TPoint { Width - x - 2 * Cell, y });
            break;
        case 5:
            surface.Fill(TRect { x, y, x + Cell, y + Cell }, 0);
            break;
        case 6:
            surface.Fill(TRect { x, y + 1, x + Cell, Height }, 0);
            break;
        default:
            surface.Fill(TRect { x, y, x + Cell, y + Cell }, colour(random));
            break;
        }
    }
}

} // namespace

// Whatever the order of draws and moves, repeating the moves and putting
// the areas rebuilds the picture exactly, frame after frame; in a tall
// picture, also where moves leave out black inside their columns.
TEST(SurfaceMoves, RepeatingTheMovesAndPuttingTheAreasRebuildsThePicture)
{
    for (const int height : { Height, 3 * TSurface::MinRowsLeftOut }) {
        SCOPED_TRACE(height);
        std::mt19937 random(20261217);
        TSurface other(Width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < Width; ++x)
                other.SetPixel(x, y, static_cast<TColor>((x * 7 + y * 13) << 8));
        TSurface surface(Width, height);
        surface.KeepMoves(true);
        TSurface display(Width, height);
        std::vector<TSurface::TMove> moves;
        std::vector<TRect> areas;
        for (int round = 0; round < 300; ++round) {
            RandomFrame(surface, other, random);
            surface.TakeChanges(moves, areas);
            Replay(display, surface, moves, areas);
            ExpectSamePicture(display, surface, round);
        }
    }
}

TEST(SurfaceMoves, AMoveCarriesWhatWasDrawnBeforeItAndSendsNothingElse)
{
    TSurface surface(Width, Height);
    surface.KeepMoves(true);
    std::vector<TSurface::TMove> moves;
    std::vector<TRect> areas;
    surface.TakeChanges(moves, areas);
    EXPECT_EQ(areas, std::vector<TRect>({ surface.Bounds() })) << "a new picture goes whole";

    surface.Fill(TRect { 8, 4, 12, 8 }, 0x00FF00);
    surface.Copy(surface, TRect { 8, 0, 12, Height - Cell }, TPoint { 8, Cell });
    surface.TakeChanges(moves, areas);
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
    surface.KeepMoves(true);
    surface.Fill(surface.Bounds(), 0);
    surface.Fill(TRect { 8, 12, 12, 20 }, 0x00FF00);
    std::vector<TSurface::TMove> moves;
    std::vector<TRect> areas;
    surface.TakeChanges(moves, areas);

    surface.Copy(surface, TRect { 8, 0, 12, Height - Cell }, TPoint { 8, Cell });
    surface.TakeChanges(moves, areas);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].Source, (TRect { 8, 8, 12, 20 })) << "the coloured rows and the black above them";
    EXPECT_EQ(moves[0].Dest, (TPoint { 8, 12 }));
    EXPECT_TRUE(areas.empty());

    // Black copied into the column is not known black: it moves whole.
    TSurface black(Cell, Height);
    surface.Copy(black, black.Bounds(), TPoint { 8, 0 });
    surface.TakeChanges(moves, areas);
    surface.Copy(surface, TRect { 8, 0, 12, Height - Cell }, TPoint { 8, Cell });
    surface.TakeChanges(moves, areas);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].Source, (TRect { 8, 0, 12, Height - Cell }));

    // So are pixels written straight into the rows, as a glyph renderer does.
    surface.Fill(surface.Bounds(), 0);
    surface.TakeChanges(moves, areas);
    surface.Row(30)[20] = 0xFFFFFF;
    surface.Written(TRect { 18, 29, 22, 31 });
    surface.TakeChanges(moves, areas);
    EXPECT_EQ(areas, std::vector<TRect>({ TRect { 18, 29, 22, 31 } }));
    surface.Copy(surface, TRect { 20, 0, 24, Height - Cell }, TPoint { 20, Cell });
    surface.TakeChanges(moves, areas);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].Source, (TRect { 20, 24, 24, 32 }));
}

// Enough black landing on black inside a column splits its move in two,
// the lower part first; a little does not.
TEST(SurfaceMoves, AMoveOfColumnsLeavesOutMuchBlackInsideIt)
{
    constexpr int Gap = TSurface::MinRowsLeftOut;
    const struct {
        int Gap;
        bool Split;
    } cases[] = { { Gap, true }, { Gap - 2, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Gap);
        // Colour in rows 4 to 8, and again c.Gap + 4 rows lower: between
        // them the move brings black onto black.
        TSurface surface(Width, 2 * Gap);
        surface.KeepMoves(true);
        surface.Fill(surface.Bounds(), 0);
        surface.Fill(TRect { 8, 4, 12, 8 }, 0x00FF00);
        surface.Fill(TRect { 8, c.Gap + 12, 12, c.Gap + 16 }, 0x00FF00);
        std::vector<TSurface::TMove> moves;
        std::vector<TRect> areas;
        surface.TakeChanges(moves, areas);
        surface.Copy(surface, TRect { 8, 0, 12, 2 * Gap - Cell }, TPoint { 8, Cell });
        surface.TakeChanges(moves, areas);
        std::vector<TRect> sources;
        for (const TSurface::TMove& move : moves) {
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
    surface.KeepMoves(true);
    surface.Fill(surface.Bounds(), 0);
    surface.Fill(TRect { 8, 12, 12, 20 }, 0x00FF00);
    surface.SetPixel(30, 30, clBlack);
    std::vector<TSurface::TMove> moves;
    std::vector<TRect> areas;
    surface.TakeChanges(moves, areas);

    const std::uint64_t written = surface.PixelsWritten();
    surface.Fill(TRect { 0, 0, 8, 8 }, 0);
    surface.Fill(TRect { 8, 4, 12, 12 }, 0);
    surface.TakeChanges(moves, areas);
    EXPECT_TRUE(areas.empty());
    EXPECT_EQ(surface.PixelsWritten(), written) << "nor written";

    for (const TRect& area : { TRect { 8, 16, 12, 24 }, TRect { 28, 28, 32, 32 } }) {
        surface.Fill(area, 0);
        surface.TakeChanges(moves, areas);
        EXPECT_EQ(areas, std::vector<TRect>({ area }));
    }
    EXPECT_EQ(surface.Pixel(9, 17), clBlack);
}

TEST(SurfaceMoves, TooManyAreasInOneTakeSendTheWholePicture)
{
    TSurface surface(Width, Height);
    surface.KeepMoves(true);
    std::vector<TSurface::TMove> moves;
    std::vector<TRect> areas;
    surface.TakeChanges(moves, areas);
    surface.Copy(surface, TRect { 0, 0, 4, 36 }, TPoint { 0, 4 });
    for (std::size_t i = 0; i <= TSurface::MaxKeptAreas; ++i)
        surface.SetPixel(static_cast<int>(i % 2) * 10, static_cast<int>(i % Height), 0xFFFFFF);
    surface.TakeChanges(moves, areas);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(areas, std::vector<TRect>({ surface.Bounds() }));
}

TEST(SurfaceMoves, NotKeptUnlessAskedFor)
{
    TSurface surface(Width, Height);
    surface.TakeDamage();
    surface.Copy(surface, TRect { 0, 0, 4, 36 }, TPoint { 0, 4 });
    std::vector<TSurface::TMove> moves;
    std::vector<TRect> areas;
    surface.TakeChanges(moves, areas);
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(areas.empty());
    EXPECT_TRUE(surface.TakeDamage().IsEmpty()) << "taking the changes takes the damage too";
}

} // namespace Tarvex
