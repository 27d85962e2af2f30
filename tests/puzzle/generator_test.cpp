// The generator: the same request gives the same level, every level it makes is solvable and
// has what was asked for, and a request it cannot meet says why.

#include "puzzle/generator.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace exitlane::testing {
namespace {

using puzzle::Generate;
using puzzle::LevelRequest;

// Exercises the level generator from three sides: repeatability for a seed, levels that really
// contain what was requested, and the error text for requests that cannot be met. This helper
// supports the first by comparing walls and then vehicles in order, so the same vehicles listed
// differently count as another level. The parameterized test does not rely on the generator's own
// verdict but places the grid in the world and solves it afresh.
bool Same(const puzzle::Grid& a, const puzzle::Grid& b) {
    auto key = [](const puzzle::GridVehicle& v) {
        return std::tuple(v.column, v.row, v.axis, v.length);
    };
    // The four-iterator form of std::equal returns false for lists of different length instead of
    // reading past the shorter one.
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
    auto first = Generate(request), again = Generate(request);
    ASSERT_TRUE(first && again);
    EXPECT_TRUE(Same(first->grid, again->grid));
    // Everything but the seed stays the same, so a difference can only come from it. The check
    // holds for this pair of seeds; it does not say that two seeds can never give the same level.
    request.seed = 43;
    auto other = Generate(request);
    ASSERT_TRUE(other);
    EXPECT_FALSE(Same(first->grid, other->grid));
}

class Requests : public ::testing::TestWithParam<LevelRequest> {};

TEST_P(Requests, GiveSolvableLevelsWithTheVehiclesAskedFor) {
    const LevelRequest& request = GetParam();
    auto level = Generate(request);
    // The error is read only when the check fails, because gtest evaluates streamed operands only
    // then; a level that was made has no error to read.
    ASSERT_TRUE(level) << level.error();
    const puzzle::Grid& grid = level->grid;
    EXPECT_EQ(int(grid.vehicles.size()), request.vehicles);
    // A truck is a vehicle of length 3, and the number must match exactly, so a surplus truck
    // fails as well.
    EXPECT_EQ(std::count_if(grid.vehicles.begin(), grid.vehicles.end(),
                            [](const auto& v) { return v.length == 3; }),
              request.trucks);
    int walled = 0;
    for (const auto& side : grid.walls)
        walled += int(std::count(side.begin(), side.end(), true));
    EXPECT_EQ(walled, request.walls);

    // Checked again from the world the level is placed in, not from what the generator says.
    puzzle::Lot lot = puzzle::ToWorld(grid).lot;
    puzzle::Solver solver(lot);
    puzzle::Solution solution = solver.Solve();
    ASSERT_TRUE(solution.Solved());
    // One swipe per vehicle: the solution gets each of them out without a spare or repeated move.
    EXPECT_EQ(solution.swipes, request.vehicles);
    // These two compare the fresh solution with the generator's report, not with the request; the
    // exact match with a request is tested separately below.
    EXPECT_EQ(solution.longestChain, level->solution.longestChain);
    EXPECT_EQ(solution.blockedAtStart, level->solution.blockedAtStart);
    // A safe level promises more than being solvable: no vehicle may have another in its way in
    // either sense, so no order of swipes leads to a crash between parked cars.
    if (!request.safe)
        return;
    for (int v = 0; v < request.vehicles; ++v)
        for (int sense : {-1, 1})
            EXPECT_EQ(solver.Blockers(v, sense), 0u) << "vehicle " << v;
}

// Sizes grow from a single vehicle on 5x5 to 30 on 9x9. Only the first two requests are safe, and
// they leave `chain` and `blocked` at their defaults.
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
                      LevelRequest{.columns = 8,
                                   .rows = 8,
                                   .vehicles = 20,
                                   .trucks = 4,
                                   .walls = 6,
                                   .chain = 4,
                                   .blocked = 10,
                                   .seed = 11},
                      LevelRequest{.columns = 9,
                                   .rows = 9,
                                   .vehicles = 30,
                                   .trucks = 5,
                                   .walls = 8,
                                   .chain = 6,
                                   .blocked = 18,
                                   .seed = 5}));

TEST(Generator, MeetsAReachableDifficultyExactly) {
    auto level = Generate({.columns = 6, .rows = 6, .vehicles = 8, .chain = 2, .blocked = 3});
    ASSERT_TRUE(level);
    EXPECT_EQ(level->solution.longestChain, 2);
    EXPECT_EQ(level->solution.blockedAtStart, 3);
}

TEST(Generator, SaysWhyItCannotMeetARequest) {
    // The walls case is one over the limit: a 3x3 lot has 4 sides of 3 edge cells, 12 in all, and
    // 13 are asked for. The last case is within the vehicle limit but cannot fit, as nine vehicles
    // of two cells or more need at least 18 cells and the lot has 9.
    struct Case {
        LevelRequest request;
        const char* error;
    } cases[] = {
        {{.columns = 12, .rows = 6}, "the lot must be 2 to 9 cells on each side"},
        {{.vehicles = 0}, "a level holds 1 to 64 vehicles"},
        {{.vehicles = 3, .trucks = 4}, "the trucks must be some of the vehicles"},
        {{.columns = 3, .rows = 3, .walls = 13}, "there are only 12 edge cells for walls"},
        {{.columns = 3, .rows = 3, .vehicles = 9}, "no way found to park 9 vehicles on a 3x3 lot"},
    };
    for (const Case& c : cases) {
        auto level = Generate(c.request);
        // Has to stop the test here, since the error on the next line exists only when no level
        // was made.
        ASSERT_FALSE(level) << c.error;
        EXPECT_EQ(level.error(), c.error);
    }
}

}  // namespace
}  // namespace exitlane::testing
