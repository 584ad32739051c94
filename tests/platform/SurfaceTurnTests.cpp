#include "platform/gfx/Surface.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace Tarvex {
namespace {

constexpr int Cell = 6; // not a multiple of what the surface tracks as black together
constexpr int Width = 48;
constexpr int Height = 40;

void ExpectSamePicture(const TSurface& expected, const TSurface& actual, int round)
{
    ASSERT_EQ(expected.Width(), actual.Width());
    ASSERT_EQ(expected.Height(), actual.Height());
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            ASSERT_EQ(expected.Pixel(x, y), actual.Pixel(x, y)) << "round " << round << " at " << x << "," << y;
}

// Colour with black pixels among it, as in a glyph.
TSurface Patterned(int width, int height)
{
    TSurface surface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            surface.SetPixel(x, y, (x + y) % 3 == 0 ? clBlack : static_cast<TColor>(((x * 7 + y * 13) << 8) | 1));
    return surface;
}

// One step of a mix of everything a surface is asked to do, the same on
// both: mostly the rain's column scrolls and cells, then the rarer copies
// sideways, mirrored stretches, single pixels and copies out.
void RandomStep(TSurface& surface, const TSurface& other, TSurface& out, std::mt19937& random)
{
    std::uniform_int_distribution<int> column(0, Width / Cell - 1);
    std::uniform_int_distribution<int> row(0, Height / Cell - 1);
    std::uniform_int_distribution<int> kind(0, 23);
    std::uniform_int_distribution<std::uint32_t> colour(1, 0xFFFFFF);
    const int x = column(random) * Cell;
    const int y = row(random) * Cell;
    switch (kind(random)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        surface.Copy(surface, TRect { x, 0, x + Cell, Height - Cell }, TPoint { x, Cell });
        surface.Fill(TRect { x, 0, x + Cell, Cell }, 0);
        break;
    case 5: // two cells at once, over two columns
        surface.Copy(surface, TRect { x, 0, x + 2 * Cell, Height - 2 * Cell }, TPoint { x, 2 * Cell });
        break;
    case 6: // a column scrolled but not to the bottom edge
        surface.Copy(surface, TRect { x, 0, x + Cell, Height - 2 * Cell }, TPoint { x, Cell });
        break;
    case 7:
    case 8:
    case 9:
        surface.Copy(other, TRect { x, y, x + Cell, y + Cell }, TPoint { x, y });
        break;
    case 10:
        surface.Copy(surface, TRect { x, y, x + 2 * Cell, y + Cell }, TPoint { Width - x - 2 * Cell, y });
        break;
    case 11:
        surface.StretchCopy(surface, TRect { x, y, x + Cell, y + 2 * Cell }, TRect { x + Cell, y + 3, x, y + 9 });
        break;
    case 12:
        surface.StretchCopy(other, TRect { x, 0, x + 2 * Cell, Height }, TRect { x + Cell, 2, x, y + 5 });
        break;
    case 13:
        surface.SetPixel(x + 1, y + 2, colour(random));
        break;
    case 14:
        out.Copy(surface, TRect { x, y, x + 3 * Cell, y + 2 * Cell }, TPoint { y, x / 2 });
        break;
    case 15:
    case 16:
    case 17: // erased cells, and now and then the rest of a column
        surface.Fill(TRect { x, y, x + Cell, y + Cell }, 0);
        break;
    case 18:
        surface.Fill(TRect { x, y + 1, x + Cell, Height }, 0);
        break;
    case 19:
        surface.Fill(TRect { x, y, x + 3 * Cell, Height }, 0);
        break;
    default:
        surface.Fill(TRect { x, y, x + Cell, y + Cell }, colour(random));
        break;
    }
}

} // namespace

// Whatever the mix of scrolls, draws and copies, a surface that turns its
// columns shows the same picture as one that moves their pixels, through
// every way of reading it, and its changes rebuild it on a display.
TEST(SurfaceTurns, AlwaysShowTheSamePictureAsMovingThePixels)
{
    std::mt19937 random(20261218);
    const TSurface other = Patterned(Width, Height);
    TSurface plain = Patterned(Width, Height);
    TSurface turning = Patterned(Width, Height);
    turning.TurnColumns(true);
    turning.KeepMoves(true);
    TSurface plainOut(Width, Height);
    TSurface turningOut(Width, Height);
    TSurface display(Width, Height);
    std::vector<TSurface::TMove> moves;
    std::vector<TRect> areas;
    for (int round = 0; round < 400; ++round) {
        for (int step = 0; step < 20; ++step) {
            std::mt19937 again = random;
            RandomStep(plain, other, plainOut, random);
            RandomStep(turning, other, turningOut, again);
        }
        ExpectSamePicture(plain, turning, round);
        ExpectSamePicture(plainOut, turningOut, round);

        turning.TakeChanges(moves, areas);
        for (const TSurface::TMove& move : moves)
            display.Copy(display, move.Source, move.Dest);
        for (const TRect& area : areas)
            display.Copy(turning, area, TPoint { area.Left, area.Top });
        ExpectSamePicture(plain, display, round);
    }
    // Handing out the rows straightens the columns first.
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            ASSERT_EQ(turning.Row(y)[x], plain.Pixel(x, y)) << x << "," << y;
}

// The pieces of an area say where its rows lie in the memory the pixels
// were lent, so that a display server reading from there gets the picture.
TEST(SurfaceTurns, PiecesFindTheRowsOfAnAreaInLentMemory)
{
    TSurface surface = Patterned(Width, Height);
    surface.TurnColumns(true);
    std::vector<std::uint32_t> memory(static_cast<std::size_t>(surface.Stride()) * Height, 0u);
    surface.LendMemory(memory.data());
    ASSERT_TRUE(surface.InMemory(memory.data()));
    const TSurface expected = [&] {
        TSurface picture = Patterned(Width, Height);
        for (const int x : { 0, 8, 8, 12, 40, 8 })
            picture.Copy(picture, TRect { x, 0, x + Cell, Height - Cell }, TPoint { x, Cell });
        return picture;
    }();
    for (const int x : { 0, 8, 8, 12, 40, 8 })
        surface.Copy(surface, TRect { x, 0, x + Cell, Height - Cell }, TPoint { x, Cell });

    std::vector<TSurface::TPiece> pieces;
    surface.Pieces(TRect { 8, 0, 12, Height }, pieces);
    ASSERT_EQ(pieces.size(), 2u) << "a turned column, not moved pixels";
    EXPECT_EQ(pieces[0].Row, Height - 3 * Cell) << "scrolled three times";
    for (const TRect& area : { TRect { 0, 0, Width, Height }, TRect { 6, 30, 14, 50 }, TRect { 8, 2, 12, 5 } }) {
        surface.Pieces(area, pieces);
        int covered = 0;
        for (const TSurface::TPiece& piece : pieces) {
            covered += piece.Area.Width() * piece.Area.Height();
            for (int y = piece.Area.Top; y < piece.Area.Bottom; ++y)
                for (int x = piece.Area.Left; x < piece.Area.Right; ++x)
                    ASSERT_EQ(memory[static_cast<std::size_t>((piece.Row + y - piece.Area.Top) * surface.Stride() + x)],
                        expected.Pixel(x, y))
                        << x << "," << y;
        }
        const TRect inside = Intersect(area, surface.Bounds());
        EXPECT_EQ(covered, inside.Width() * inside.Height()) << "each pixel of the area in one piece";
    }
    ExpectSamePicture(expected, surface, 0);
}

TEST(SurfaceTurns, LentMemoryKeepsThePictureAndIsLeftWhenItCannotServe)
{
    TSurface surface = Patterned(Width, Height);
    const TSurface expected = Patterned(Width, Height);
    std::vector<std::uint32_t> memory(static_cast<std::size_t>(surface.Stride()) * Height, 0u);
    surface.LendMemory(memory.data());
    ExpectSamePicture(expected, surface, 0);
    EXPECT_EQ(memory[static_cast<std::size_t>(3 * surface.Stride() + 5)], expected.Pixel(5, 3));

    const TSurface copy = surface;
    EXPECT_FALSE(copy.InMemory(memory.data())) << "a copy has memory of its own";
    ExpectSamePicture(expected, copy, 0);

    surface.TakeBackMemory();
    EXPECT_FALSE(surface.InMemory(memory.data()));
    memory.assign(memory.size(), 0u);
    ExpectSamePicture(expected, surface, 0);

    surface.LendMemory(memory.data());
    surface.SetSize(Width, Height + 1);
    EXPECT_FALSE(surface.InMemory(memory.data())) << "memory for the old size no longer serves";
    EXPECT_EQ(surface.Pixel(5, 3), clBlack);
}

} // namespace Tarvex
