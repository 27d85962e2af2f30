// The generator: the same request gives the same level, every level it makes is solvable and
// has what was asked for, and a request it cannot meet says why.

#include "puzzle/generator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "puzzle/slide.h"

namespace exitlane::testing {
namespace {

using puzzle::Generate;
using puzzle::LevelRequest;

// Compares the walls and the vehicles in their stored order, so the same vehicles listed
// differently count as another level. Passing both ends of both lists makes a difference in length
// unequal too, instead of reading past the shorter one.
bool Same(const puzzle::Grid& a, const puzzle::Grid& b) {
    // Only place, axis and length count; whatever else a vehicle carries is ignored.
    auto key = [](const puzzle::GridVehicle& v) {
        return std::tuple(v.column, v.row, v.axis, v.length);
    };
    return a.walls == b.walls &&
           std::equal(a.vehicles.begin(), a.vehicles.end(), b.vehicles.begin(), b.vehicles.end(),
                      [&](const auto& x, const auto& y) { return key(x) == key(y); });
}

TEST(Generator, TheSameSeedGivesTheSameLevel) {
    LevelRequest request{.columns = 7,
                         .rows = 7,
                         .vehicles = 14,
                         .trucks = 2,
                         .walls = 4,
                         .chain = 3,
                         .blocked = 6,
                         .seed = 42};
    // Both results come from the same untouched request, so any state kept between calls that
    // changed the level would show here. They are checked before use because Generate may return
    // an error in place of a level.
    auto first = Generate(request), again = Generate(request);
    ASSERT_TRUE(first && again);
    EXPECT_TRUE(Same(first->grid, again->grid));
    // Only the seed changes, so a different level can come from nothing else.
    request.seed = 43;
    auto other = Generate(request);
    ASSERT_TRUE(other);
    EXPECT_FALSE(Same(first->grid, other->grid));
}

class Requests : public ::testing::TestWithParam<LevelRequest> {};

// First the grid is counted against the request, then the lot made from it is solved afresh and
// compared with the solution the generator reported.
TEST_P(Requests, GiveSolvableLevelsWithTheVehiclesAskedFor) {
    const LevelRequest& request = GetParam();
    auto level = Generate(request);
    // The text after << is evaluated only when the assertion fails, so error() is not asked of a
    // result that holds a level.
    ASSERT_TRUE(level) << level.error();
    const puzzle::Grid& grid = level->grid;
    EXPECT_EQ(int(grid.vehicles.size()), request.vehicles);
    // A truck is a vehicle three cells long.
    EXPECT_EQ(std::count_if(grid.vehicles.begin(), grid.vehicles.end(),
                            [](const auto& v) { return v.length == 3; }),
              request.trucks);
    int walled = 0;
    // The walls asked for are counted only on sides the road runs along. A side without road must
    // be walled along its whole length, and those cells do not count towards request.walls: with a
    // road on two sides, the other two are solid and add nothing.
    for (puzzle::Side side :
         {puzzle::Side::West, puzzle::Side::East, puzzle::Side::South, puzzle::Side::North}) {
        const std::vector<bool>& edge = grid.walls[int(side)];
        int count = int(std::count(edge.begin(), edge.end(), true));
        if (request.road.Along(side))
            walled += count;
        else
            EXPECT_EQ(count, int(edge.size())) << "a side off the road is walled all along";
    }
    EXPECT_EQ(walled, request.walls);
    // Checks only that blocked cells exist exactly when islands or notches were asked for, not how
    // many cells they cover.
    EXPECT_EQ(std::count(grid.islands.begin(), grid.islands.end(), true) > 0,
              request.islands + request.notches > 0);

    // Checked again from the world the level is placed in, not from what the generator says.
    puzzle::Lot lot = puzzle::ToWorld(grid).lot;
    puzzle::Solver solver(lot);
    puzzle::Solution solution = solver.Solve();
    ASSERT_TRUE(solution.Solved());
    // As many swipes as vehicles means that the best play takes each one out with a single swipe.
    EXPECT_EQ(solution.swipes, request.vehicles);
    EXPECT_EQ(solution.longestChain, level->solution.longestChain);
    EXPECT_EQ(solution.blockedAtStart, level->solution.blockedAtStart);
    // Both senses are tried for every vehicle, not just the one the solution uses, because a
    // player may swipe either way. No slide may stop short in the open.
    for (int v = 0; v < request.vehicles; ++v)
        for (int sense : {-1, 1})
            EXPECT_NE(puzzle::SlideOf(lot, v, sense, 0).end, puzzle::SlideEnd::FallsShort)
                << "vehicle " << v << " cannot reach the road or a wall in one move";
    // The remaining check holds only for requests marked safe; elsewhere vehicles are meant to
    // block one another.
    if (!request.safe)
        return;
    // Stricter than being solvable: no vehicle may have another in its way in either sense, so the
    // order of the swipes does not matter.
    for (int v = 0; v < request.vehicles; ++v)
        for (int sense : {-1, 1})
            EXPECT_EQ(solver.Blockers(v, sense), 0u) << "vehicle " << v;
}

// From a single vehicle on 5x5 cells up to 30 vehicles on 7x10. Fields left out keep the defaults
// of LevelRequest, and those named must follow the order of their declaration, as designated
// initialisers require.
INSTANTIATE_TEST_SUITE_P(
    Sizes, Requests,
    ::testing::Values(LevelRequest{.columns = 5, .rows = 5, .vehicles = 1, .safe = true},
                      LevelRequest{.columns = 5, .rows = 6, .vehicles = 3, .safe = true, .seed = 7},
                      LevelRequest{.columns = 6,
                                   .rows = 6,
                                   .vehicles = 8,
                                   .trucks = 1,
                                   .chain = 2,
                                   .blocked = 3,
                                   .seed = 3},
                      LevelRequest{.columns = 7,
                                   .rows = 9,
                                   .vehicles = 20,
                                   .trucks = 4,
                                   .walls = 6,
                                   .chain = 4,
                                   .blocked = 10,
                                   .seed = 11},
                      LevelRequest{.columns = 7,
                                   .rows = 10,
                                   .vehicles = 30,
                                   .trucks = 5,
                                   .walls = 8,
                                   .chain = 6,
                                   .blocked = 18,
                                   .seed = 5},
                      // Narrow and long lots, islands, notches and the other roads.
                      LevelRequest{.columns = 4,
                                   .rows = 10,
                                   .vehicles = 12,
                                   .trucks = 2,
                                   .road = {.sides = 3, .exit = puzzle::Corner::NorthWest},
                                   .chain = 3,
                                   .blocked = 6,
                                   .seed = 2},
                      LevelRequest{.columns = 7,
                                   .rows = 10,
                                   .vehicles = 24,
                                   .trucks = 4,
                                   .walls = 3,
                                   .islands = 2,
                                   .notches = 1,
                                   .road = {.sides = 4,
                                            .exit = puzzle::Corner::SouthWest,
                                            .clockwise = true,
                                            .straight = true},
                                   .chain = 5,
                                   .blocked = 14,
                                   .seed = 9},
                      LevelRequest{.columns = 6,
                                   .rows = 8,
                                   .vehicles = 14,
                                   .trucks = 1,
                                   .walls = 2,
                                   .notches = 2,
                                   .road = {.sides = 2, .exit = puzzle::Corner::SouthEast},
                                   .chain = 3,
                                   .blocked = 7,
                                   .seed = 4}));

// Both figures must be met exactly, not just reached or passed. A chain of 2 is a vehicle waiting
// for one that itself waits for another; here three of the eight vehicles are blocked at the
// start.
TEST(Generator, MeetsAReachableDifficultyExactly) {
    auto level = Generate({.columns = 6, .rows = 6, .vehicles = 8, .chain = 2, .blocked = 3});
    ASSERT_TRUE(level);
    EXPECT_EQ(level->solution.longestChain, 2);
    EXPECT_EQ(level->solution.blockedAtStart, 3);
}

// Most limits are tried one step outside: 3 and 8 columns, 3 and 11 rows, 17 walls for 16 edge
// cells, 5 islands and notches together where 4 are allowed. A 4x5 lot with road on two sides has
// 4 + 5 = 9 edge cells, so 10 walls are one too many. The last request keeps to the stated ranges
// and fails only when the vehicles have to be parked.
TEST(Generator, SaysWhyItCannotMeetARequest) {
    struct Case {
        LevelRequest request;
        const char* error;
    } cases[] = {
        // Across the screen 4 to 7 cells, so a car stays 44 CSS px wide on a 360-px phone.
        {{.columns = 3, .rows = 6}, "a lot is 4 to 7 cells across and 4 to 10 deep, not 3x6"},
        {{.columns = 8, .rows = 6}, "a lot is 4 to 7 cells across and 4 to 10 deep, not 8x6"},
        {{.columns = 6, .rows = 3}, "a lot is 4 to 7 cells across and 4 to 10 deep, not 6x3"},
        {{.columns = 6, .rows = 11}, "a lot is 4 to 7 cells across and 4 to 10 deep, not 6x11"},
        {{.vehicles = 0}, "a level holds 1 to 64 vehicles"},
        {{.vehicles = 3, .trucks = 4}, "the trucks must be some of the vehicles"},
        {{.columns = 4, .rows = 4, .walls = 17},
         "there are only 16 edge cells on the road for walls"},
        {{.columns = 4, .rows = 5, .walls = 10, .road = {.sides = 2}},
         "there are only 9 edge cells on the road for walls"},
        {{.road = {.sides = 1}}, "the road runs along 2 to 4 sides"},
        {{.islands = 3, .notches = 2}, "a lot holds at most 4 islands and notches"},
        {{.columns = 4, .rows = 4, .vehicles = 9}, "no way found to park 9 vehicles on a 4x4 lot"},
    };
    for (const Case& c : cases) {
        auto level = Generate(c.request);
        // Stops the test if a level was made after all, since error() may be read only from a
        // failed result. The message names the error that was expected.
        ASSERT_FALSE(level) << c.error;
        // The whole text is compared, so rewording a message or changing a limit in the generator
        // means changing the table too.
        EXPECT_EQ(level.error(), c.error);
    }
}

}  // namespace
}  // namespace exitlane::testing
