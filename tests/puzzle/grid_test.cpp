// The grid placed in the world: gaps between neighbours, walls on the edges, and a road that one
// move reaches from anywhere in the largest lot.

#include "puzzle/grid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "picture.h"
#include "puzzle/generator.h"
#include "puzzle/slide.h"

namespace exitlane::testing {
namespace {

float Gap(const puzzle::Box& a, const puzzle::Box& b) {
    float dx = std::max(a.minX - b.maxX, b.minX - a.maxX);
    float dz = std::max(a.minZ - b.maxZ, b.minZ - a.maxZ);
    return std::max(dx, dz);
}

TEST(GridWorld, NeighboursKeepTheirGapAndWallsCloseTheEdges) {
    puzzle::GridWorld world = puzzle::ToWorld(Picture({"+-##+", "|AAB|", "#CCB|", "+---+"}));
    const auto& v = world.lot.vehicles;
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[2].name, "car-3");
    EXPECT_NEAR(Gap(v[0].box, v[2].box), 0.2f, 1e-5f);  // side by side
    EXPECT_NEAR(Gap(v[0].box, v[1].box), 0.3f, 1e-5f);  // A's nose and B's flank
    EXPECT_NEAR(v[0].box.maxZ - v[0].box.minZ, 1.8f, 1e-5f);
    EXPECT_NEAR(v[1].box.maxZ - v[1].box.minZ, 3.6f, 1e-5f);
    // One wall on the west, one along two cells of the north edge.
    ASSERT_EQ(world.lot.walls.size(), 2u);
    EXPECT_EQ(puzzle::SlideOf(world.lot, 2, -1, 0).end, puzzle::SlideEnd::Bounces);
    EXPECT_EQ(puzzle::SlideOf(world.lot, 1, 1, 0).end, puzzle::SlideEnd::Bounces);
    EXPECT_EQ(puzzle::SlideOf(world.lot, 0, -1, 0).end, puzzle::SlideEnd::Leaves);
}

TEST(GridWorld, TheRoadRunsRoundTheLotWithoutGapsToTheExit) {
    puzzle::GridWorld world = puzzle::ToWorld(puzzle::Grid::Empty(7, 5));
    const auto& road = world.lot.road;
    ASSERT_GT(road.size(), 8u);
    for (size_t i = 0; i + 1 < road.size(); ++i)
        EXPECT_LE(Gap(road[i], road[i + 1]), 0) << "between waypoints " << i << " and " << i + 1;
    // The exit lies between the last two waypoints, beyond the lot on the east.
    const puzzle::Box& exit = world.finish;
    EXPECT_GT(exit.minX, road[road.size() - 2].minX);
    EXPECT_LT(exit.maxX, road.back().maxX);
    EXPECT_GT(exit.maxZ, road.back().minZ);
}

TEST(GridWorld, OneMoveReachesTheRoadFromEveryCellOfTheLargestLot) {
    const int side = puzzle::kMaxLotCells;
    for (puzzle::Axis axis : {puzzle::Axis::X, puzzle::Axis::Z})
        for (int start = 0; start + 2 <= side; ++start) {
            puzzle::Grid grid = puzzle::Grid::Empty(side, side);
            grid.vehicles.push_back({axis == puzzle::Axis::X ? start : 0,
                                     axis == puzzle::Axis::Z ? start : 0, axis, 2});
            puzzle::Lot lot = puzzle::ToWorld(grid).lot;
            for (int sense : {-1, 1}) {
                puzzle::Slide slide = puzzle::SlideOf(lot, 0, sense, lot.All());
                EXPECT_EQ(slide.end, puzzle::SlideEnd::Leaves) << start << " " << sense;
                // Backing off 0.45 units after a crash may leave the car a quarter unit
                // farther from the road than its cell.
                EXPECT_LT(slide.travel + 0.25f, lot.moveDistance);
            }
        }
}

}  // namespace
}  // namespace exitlane::testing
