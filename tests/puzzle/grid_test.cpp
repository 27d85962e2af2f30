// The grid placed in the world: gaps between neighbours, walls on the edges, and a road that one
// move reaches from anywhere in the largest lot, and the lot's size read back from the road.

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

// Every road, whatever its sides and its exit: no gaps between waypoints, the exit on its last
// stretch leaving the corner the way asked for, and every lane ends at the road or a wall.
TEST(GridWorld, EveryRoadLeadsFromItsCornersToTheExit) {
    using puzzle::Corner;
    struct Case {
        puzzle::Road road;
        int waypointsOffTheStub;  // along the sides of a 5x3 lot: 4 a long side, 3 a short one
        puzzle::Heading departure;
    } cases[] = {
        {{}, 4 + 3 + 4 + 3, {puzzle::Axis::X, 1}},
        {{.straight = true}, 4 + 3 + 4 + 3, {puzzle::Axis::Z, 1}},
        {{.sides = 3, .exit = Corner::NorthWest}, 1 + 4 + 3 + 4, {puzzle::Axis::Z, 1}},
        {{.sides = 2, .exit = Corner::SouthWest, .clockwise = true},
         1 + 3 + 4,
         {puzzle::Axis::Z, -1}},
        {{.sides = 2, .exit = Corner::SouthEast, .clockwise = true, .straight = true},
         1 + 4 + 3,
         {puzzle::Axis::Z, -1}},
    };
    for (const Case& c : cases) {
        puzzle::Grid grid = puzzle::Grid::Empty(5, 3, c.road);
        puzzle::GridWorld world = puzzle::ToWorld(grid);
        const auto& road = world.lot.road;
        EXPECT_EQ(world.corner + 1, c.waypointsOffTheStub);
        for (size_t i = 0; i + 1 < road.size(); ++i)
            EXPECT_LE(Gap(road[i], road[i + 1]), 0) << "between waypoints " << i;
        EXPECT_EQ(world.departure.axis, c.departure.axis);
        EXPECT_EQ(world.departure.sense, c.departure.sense);
        // The exit lies beyond the corner, the way the last stretch leaves it.
        const puzzle::Box& corner = road[world.corner];
        const puzzle::Box& exit = world.finish;
        auto axis = c.departure.axis;
        EXPECT_GT(c.departure.sense * (exit.Min(axis) + exit.Max(axis)),
                  c.departure.sense * (corner.Min(axis) + corner.Max(axis)));
        EXPECT_LE(Gap(exit, road.back()), 0);
        for (int column = 0; column < 5; ++column)
            for (int row = 0; row < 3; ++row) {
                puzzle::Grid one = grid;
                one.vehicles = {{column, row, puzzle::Axis::X, 1},
                                {column, row, puzzle::Axis::Z, 1}};
                puzzle::Lot lot = puzzle::ToWorld(one).lot;
                for (int v : {0, 1})
                    for (int sense : {-1, 1}) {
                        puzzle::Slide slide = puzzle::SlideOf(lot, v, sense, 0);
                        EXPECT_NE(slide.end, puzzle::SlideEnd::FallsShort);
                        if (slide.end == puzzle::SlideEnd::Leaves) {
                            EXPECT_LE(slide.waypoint, world.corner);
                        }
                    }
            }
    }
}

TEST(GridWorld, AnIslandSendsCarsBack) {
    puzzle::Lot lot = puzzle::ToWorld(Picture({"+----+", "|A#B.|", "|A.B.|", "+----+"})).lot;
    EXPECT_EQ(lot.walls.size(), 1u);
    EXPECT_EQ(puzzle::SlideOf(lot, 0, 1, 0).end, puzzle::SlideEnd::Leaves);
    EXPECT_EQ(puzzle::SlideOf(lot, 1, 1, 0).end, puzzle::SlideEnd::Leaves);
    puzzle::Lot across = puzzle::ToWorld(Picture({"+----+", "|AA#.|", "|....|", "+----+"})).lot;
    EXPECT_EQ(puzzle::SlideOf(across, 0, 1, 0).end, puzzle::SlideEnd::Bounces);
    EXPECT_EQ(puzzle::SlideOf(across, 0, -1, 0).end, puzzle::SlideEnd::Leaves);
}

TEST(GridWorld, OneMoveReachesTheRoadFromEveryCellOfTheLargestLot) {
    const int side = puzzle::kMaxLotCells - 1;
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

// The lot's size read back from its road, whichever way the road runs and leaves: the exit's
// stretch sticks out beyond one end of an axis, straight on or turning away.
TEST(GridWorld, TheRoadGivesBackTheLotsSize) {
    for (auto [columns, rows] : {std::pair{4, 5}, {7, 10}, {6, 6}, {3, 9}})
        for (int sides = 2; sides <= 4; ++sides)
            for (int exit = 0; exit < 4; ++exit)
                for (bool clockwise : {false, true})
                    for (bool straight : {false, true}) {
                        puzzle::Road road{sides, puzzle::Corner(exit), clockwise, straight};
                        puzzle::Grid grid = puzzle::Grid::Empty(columns, rows, road);
                        puzzle::LotCells lot = puzzle::LotCellsOf(puzzle::ToWorld(grid).lot.road);
                        EXPECT_EQ(lot.columns, columns) << sides << exit << clockwise << straight;
                        EXPECT_EQ(lot.rows, rows) << sides << exit << clockwise << straight;
                    }
}

}  // namespace
}  // namespace exitlane::testing
