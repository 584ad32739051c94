/*
 * Checks that joining column moves leaves the result of the copies as it was. Random moves are
 * applied as given and as joined to two equal pictures, which must then match pixel for pixel, and
 * three neighbouring columns must come back as one move. Lists that cannot be joined must return
 * unchanged and in order.
 */
#include "platform/x11/SurfacePresenter.h"

#include <gtest/gtest.h>

#include <random>

namespace Tarvex {
namespace {

// The colour tells the place, (3, 2) being 0x030207, so a pixel copied from elsewhere shows. Above
// 256 rows y would carry into the part for x.
TSurface Picture(int width, int height)
{
    TSurface surface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            surface.SetPixel(x, y, static_cast<TColor>(x * 0x10000 + y * 0x100 + 7));
    return surface;
}

void Apply(TSurface& surface, const std::vector<TSurfaceMoves::TMove>& moves)
{
    for (const TSurfaceMoves::TMove& move : moves)
        surface.Copy(surface, move.Source, move.Dest);
}

// The source ends one cell above the bottom, so what lands stays inside: column 2 with cell 4 and
// height 32 takes { 8, 0, 12, 28 } to (8, 4).
TSurfaceMoves::TMove ColumnDown(int column, int cell, int height)
{
    const int x = column * cell;
    return TSurfaceMoves::TMove { TRect { x, 0, x + cell, height - cell }, TPoint { x, cell } };
}

// Joined or not, the moves leave the same picture.
TEST(JoinColumnMoves, SideBySideColumnsGoAsOneAndThePictureIsTheSame)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> column(0, 11);
    for (int round = 0; round < 50; ++round) {
        std::vector<TSurfaceMoves::TMove> moves;
        // Ten draws from twelve columns can repeat one, and a column drawn twice must still go
        // down 8 rows.
        for (int i = 0; i < 10; ++i)
            moves.push_back(ColumnDown(column(random), 4, 32));
        std::vector<TSurfaceMoves::TMove> storage;
        const std::vector<TSurfaceMoves::TMove>& joined = JoinColumnMoves(moves, storage);
        TSurface expected = Picture(48, 32);
        TSurface actual = Picture(48, 32);
        Apply(expected, moves);
        Apply(actual, joined);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 48; ++x)
                ASSERT_EQ(actual.Pixel(x, y), expected.Pixel(x, y)) << "round " << round << " at " << x << "," << y;
    }

    std::vector<TSurfaceMoves::TMove> storage;
    const std::vector<TSurfaceMoves::TMove> three { ColumnDown(2, 4, 32), ColumnDown(0, 4, 32), ColumnDown(1, 4, 32) };
    const std::vector<TSurfaceMoves::TMove>& joined = JoinColumnMoves(three, storage);
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].Source, (TRect { 0, 0, 12, 28 }));
}

// Moves that may not be reordered keep their order, each one as it was.
TEST(JoinColumnMoves, MovesThatDoNotCommuteComeBackAsTheyAre)
{
    // In the second list both moves go down 4 rows, but columns 4 to 8 lie in both and so move
    // twice; a single joined move would take them down once.
    const std::vector<std::vector<TSurfaceMoves::TMove>> cases {
        { ColumnDown(1, 4, 32), TSurfaceMoves::TMove { TRect { 0, 0, 8, 4 }, TPoint { 20, 0 } } }, // sideways
        { ColumnDown(1, 4, 32), TSurfaceMoves::TMove { TRect { 2, 0, 10, 28 }, TPoint { 2, 4 } } }, // overlapping
    };
    for (const std::vector<TSurfaceMoves::TMove>& moves : cases) {
        std::vector<TSurfaceMoves::TMove> storage;
        const std::vector<TSurfaceMoves::TMove>& joined = JoinColumnMoves(moves, storage);
        ASSERT_EQ(joined.size(), moves.size());
        for (std::size_t i = 0; i < moves.size(); ++i) {
            EXPECT_EQ(joined[i].Source, moves[i].Source) << "move " << i;
            EXPECT_EQ(joined[i].Dest, moves[i].Dest) << "move " << i;
        }
    }
}

} // namespace
} // namespace Tarvex
