#include "platform/gfx/Surface.h"
#include "support/SurfaceMix.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Tarvex {
namespace {

using Testing::ExpectSamePicture;
using Testing::Patterned;

constexpr int Cell = 6; // not a multiple of what is tracked of the surface's black
constexpr int Width = 48;
constexpr int Height = 40;

} // namespace

// Whatever the mix of scrolls, draws and copies, a surface that turns its
// columns shows the same picture as one that moves their pixels, through
// every way of reading it.
TEST(SurfaceTurns, AlwaysShowTheSamePictureAsMovingThePixels)
{
    std::mt19937 random(20261218);
    const TSurface other = Patterned(Width, Height);
    TSurface plain = Patterned(Width, Height);
    TSurface turning = Patterned(Width, Height);
    turning.TurnColumns(true);
    TSurface plainOut(Width, Height);
    TSurface turningOut(Width, Height);
    for (int round = 0; round < 400; ++round) {
        for (int step = 0; step < 20; ++step) {
            std::mt19937 again = random;
            Testing::SurfaceMixStep(plain, other, plainOut, Cell, random);
            Testing::SurfaceMixStep(turning, other, turningOut, Cell, again);
        }
        ExpectSamePicture(plain, turning, round);
        ExpectSamePicture(plainOut, turningOut, round);
    }
    // Rows to write straighten the columns first; rows to read are only
    // given straight.
    EXPECT_THROW(std::as_const(turning).Row(0), std::logic_error);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            ASSERT_EQ(turning.Row(y)[x], plain.Pixel(x, y)) << x << "," << y;
    EXPECT_TRUE(turning.Straight());
    EXPECT_EQ(std::as_const(turning).Row(3)[5], plain.Pixel(5, 3));
}

// A scroll leaves its top rows as they were without writing them; reading
// the picture finds them, and leaves the memory as it is until the pieces
// for a reader of the memory are asked for.
TEST(SurfaceTurns, ReadsLeaveThePixelsWhereTheyLie)
{
    TSurface surface = Patterned(Width, Height);
    const TSurface before = Patterned(Width, Height);
    surface.TurnColumns(true);
    std::vector<std::uint32_t> memory(static_cast<std::size_t>(surface.Stride()) * Height, 0u);
    surface.LendMemory(memory.data());
    surface.Copy(surface, TRect { 12, 0, 12 + Cell, Height - Cell }, TPoint { 12, Cell });
    const std::vector<std::uint32_t> lying = memory;

    const TSurface& reader = surface;
    TSurface copied(Width, Height);
    copied.Copy(reader, TRect { 6, 2, 30, 20 }, TPoint { 6, 2 });
    copied.StretchCopy(reader, TRect { 12, 0, 12 + Cell, Cell }, TRect { Cell, 30, 0, 30 + Cell }); // mirrored
    for (int y = 0; y < Cell; ++y)
        for (int x = 12; x < 12 + Cell; ++x) {
            ASSERT_EQ(reader.Pixel(x, y), before.Pixel(x, y)) << "the top of a scroll keeps what it held";
            ASSERT_EQ(copied.Pixel(Cell - 1 - (x - 12), y + 30), before.Pixel(x, y));
            if (y >= 2) {
                ASSERT_EQ(copied.Pixel(x, y), before.Pixel(x, y));
            }
        }
    EXPECT_EQ(memory, lying) << "reading wrote nothing";

    std::vector<TSurface::TPiece> pieces;
    surface.Pieces(TRect { 12, 0, 12 + Cell, Cell }, pieces);
    ASSERT_EQ(pieces.size(), 1u);
    for (int y = 0; y < Cell; ++y)
        for (int x = 12; x < 12 + Cell; ++x)
            ASSERT_EQ(memory[static_cast<std::size_t>((pieces[0].Row + y) * surface.Stride() + x)], before.Pixel(x, y));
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
