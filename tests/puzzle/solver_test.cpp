// The solver: known lots with known fewest swipes and figures, lots without a solution, and
// plans from positions off the grid, as a crash leaves them.

#include "puzzle/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "picture.h"
#include "puzzle/slide.h"

namespace exitlane::testing {
namespace {

using puzzle::Solution;
using Verdict = Solution::Verdict;

/// Plays `solution` on `lot` with the swipe rule and answers whether every swipe did what the
/// plan says: the vehicle leaves, after `swipes` - 1 moves that fall short.
bool PlayedOut(const puzzle::Lot& lot, const Solution& solution) {
    // Holds the vehicles still on the lot. Each step must take one away, so a plan that omits a
    // vehicle ends with a bit set and fails at the final test for 0.
    puzzle::VehicleSet parked = lot.All();
    for (const puzzle::Step& step : solution.steps) {
        // Each step starts from a fresh copy, since just the vehicle being swiped moves here.
        // Vehicles that have left keep their boxes in the copy, and it is `parked` that tells
        // SlideOf they are gone.
        puzzle::Lot now = lot;
        // With `swipes` 3 this runs for i = 1 and 2, two moves that must fall short, and the third
        // swipe is judged below. With `swipes` 1 it does not run at all.
        for (int i = 1; i < step.swipes; ++i) {
            puzzle::Slide s = puzzle::SlideOf(now, step.vehicle, step.sense, parked);
            if (s.end != puzzle::SlideEnd::FallsShort)
                return false;
            puzzle::Vehicle& v = now.vehicles[step.vehicle];
            // `travel` carries no direction of its own; multiplying by `sense` gives the signed
            // move along the vehicle's axis.
            v.box = v.box.Moved(v.axis, step.sense * s.travel);
        }
        if (puzzle::SlideOf(now, step.vehicle, step.sense, parked).end != puzzle::SlideEnd::Leaves)
            return false;
        // Cleared after the last swipe, so the vehicles of later steps no longer meet this one.
        parked &= ~puzzle::Bit(step.vehicle);
    }
    return parked == 0;
}

// In the pictures a letter marks a vehicle's cells and `#` a wall in the border. `swipes` and
// `chain` are compared for solved lots alone; stuck lots leave them at 0.
struct KnownLot {
    const char* name;
    std::vector<std::string> picture;
    Verdict verdict;
    int swipes;
    // The longest run of vehicles waiting on one another: 0 for a car in the open, 1 when A waits
    // for B, 2 when B in turn waits for C.
    int chain;
    // Counts the vehicles that cannot leave at the start, however short their chains: the truck
    // across two lanes holds up both A and C, which gives 2 with a chain of 1.
    int blocked;
    std::string stuck;  ///< the letters of the vehicles that can never leave
};

class KnownLots : public ::testing::TestWithParam<KnownLot> {};

TEST_P(KnownLots, HaveTheirFewestSwipesAndFigures) {
    const KnownLot& c = GetParam();
    puzzle::Lot lot = puzzle::ToWorld(Picture(c.picture)).lot;
    Solution solution = puzzle::Solver(lot).Solve();
    EXPECT_EQ(solution.verdict, c.verdict);
    EXPECT_EQ(solution.blockedAtStart, c.blocked);
    puzzle::VehicleSet stuck = 0;
    // A letter's distance from 'A' is the vehicle's index, so "AB" becomes Bit(0) | Bit(1). This
    // relies on the picture's vehicles being stored in letter order.
    for (char letter : c.stuck)
        stuck |= puzzle::Bit(letter - 'A');
    EXPECT_EQ(solution.stuck, stuck);
    // A stuck lot has no full plan to play out, so its check ends with the verdict, the blocked
    // count and the stuck set.
    if (c.verdict != Verdict::Solved)
        return;
    EXPECT_EQ(solution.swipes, c.swipes);
    EXPECT_EQ(solution.longestChain, c.chain);
    EXPECT_TRUE(PlayedOut(lot, solution));
}

// In the chain of three, the wall west of A leaves it the way east through B's lane, and the wall
// above B leaves it the way down through C. C goes first, then B, then A: 3 swipes, chain 2, 2
// blocked. A vehicle that can leave, such as C beside the stuck pair, does not turn the verdict to
// Solved.
INSTANTIATE_TEST_SUITE_P(
    Cases, KnownLots,
    ::testing::Values(
        KnownLot{"one car in the open",
                 {"+---+", "|...|", "|AA.|", "|...|", "+---+"},
                 Verdict::Solved,
                 1,
                 0,
                 0,
                 ""},
        KnownLot{"a wall makes A wait for B",
                 {"+-----+", "#AA..B|", "|....B|", "|CC...|", "+-----+"},
                 Verdict::Solved,
                 3,
                 1,
                 1,
                 ""},
        KnownLot{"a chain of three",
                 {"+----#+", "#AA..B|", "|....B|", "|...CC|", "+-----+"},
                 Verdict::Solved,
                 3,
                 2,
                 2,
                 ""},
        KnownLot{"a truck across two lanes",
                 {"+------+", "#AA.B..|", "#CC.B..|", "|...B..|", "+---#--+"},
                 Verdict::Solved,
                 3,
                 1,
                 2,
                 ""},
        KnownLot{"two cars nose to nose between walls",
                 {"+----+", "#AABB#", "+----+"},
                 Verdict::Stuck,
                 0,
                 0,
                 2,
                 "AB"},
        KnownLot{"the rest leaves around a stuck pair",
                 {"+----+", "#AABB#", "|CC..|", "+----+"},
                 Verdict::Stuck,
                 0,
                 0,
                 2,
                 "AB"},
        KnownLot{"walls at both ends", {"+--+", "#AA#", "+--+"}, Verdict::Stuck, 0, 0, 1, "A"}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Test names may hold letters, digits and underscores, so "a chain of three" becomes
        // "a_chain_of_three". Two cases must not differ in punctuation alone, or their names would
        // clash.
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
        return name;
    });

TEST(Solver, PlansFromWhereACrashLeftAVehicle) {
    // C has crashed and stands 2.5 units west of its cells, out of B's lane: B is free now.
    puzzle::Lot lot =
        puzzle::ToWorld(Picture({"+----#+", "#AA..B|", "|....B|", "|...CC|", "+-----+"})).lot;
    puzzle::Vehicle& c = lot.vehicles[2];
    c.box = c.box.Moved(c.axis, -2.5f);
    Solution solution = puzzle::Solver(lot).Solve();
    ASSERT_TRUE(solution.Solved());
    // The same lot on its grid has a chain of 2 and 2 blocked; with C out of the way just A still
    // waits, for B.
    EXPECT_EQ(solution.longestChain, 1);
    EXPECT_EQ(solution.blockedAtStart, 1);
    EXPECT_TRUE(PlayedOut(lot, solution));

    // Pushed 0.6 units east, A's nose stands in B's lane.
    lot = puzzle::ToWorld(Picture({"+---+", "#AA.|", "|..B|", "|..B|", "+---+"})).lot;
    // A covers the first two columns and B stands in the third, so B's way up past A's row is
    // clear until A is pushed.
    EXPECT_EQ(puzzle::Solver(lot).Blockers(1, 1), 0u);
    puzzle::Vehicle& a = lot.vehicles[0];
    a.box = a.box.Moved(puzzle::Axis::X, 0.6f);
    EXPECT_EQ(puzzle::Solver(lot).Blockers(1, 1), puzzle::Bit(0));
}

TEST(Solver, PlansFromAPartlyEmptiedLot) {
    puzzle::Lot lot =
        puzzle::ToWorld(Picture({"+----#+", "#AA..B|", "|....B|", "|...CC|", "+-----+"})).lot;
    // Solves for A and B alone, as if C had already left. B's way down is then free, and A can
    // follow it east, the sense 1 checked below.
    Solution rest = puzzle::Solver(lot).Solve(puzzle::Bit(0) | puzzle::Bit(1));
    ASSERT_TRUE(rest.Solved());
    ASSERT_EQ(rest.steps.size(), 2u);
    EXPECT_EQ(rest.steps[0].vehicle, 1);
    EXPECT_EQ(rest.steps[1].vehicle, 0);
    EXPECT_EQ(rest.steps[1].sense, 1);
}

TEST(Solver, CountsEveryMoveToARoadBeyondOneMove) {
    puzzle::Lot lot = puzzle::ToWorld(Picture({"+---------+", "#AA.......|", "+---------+"})).lot;
    // Caps what one swipe covers. The car's nose is 7 cells from the east edge, so the plan needs
    // two moves that fall short and a third that leaves.
    lot.moveDistance = 5;
    Solution solution = puzzle::Solver(lot).Solve();
    ASSERT_TRUE(solution.Solved());
    EXPECT_EQ(solution.swipes, 3);
    ASSERT_EQ(solution.steps.size(), 1u);
    EXPECT_EQ(solution.steps[0].swipes, 3);
    EXPECT_TRUE(PlayedOut(lot, solution));
}

TEST(Solver, TurnsDownALotBeyondItsVehicleSet) {
    puzzle::Lot lot;
    // One vehicle more than the limit. The boxes stay at their defaults, since the count alone
    // must decide the verdict.
    lot.vehicles.resize(puzzle::kMaxVehicles + 1);
    EXPECT_EQ(puzzle::Solver(lot).Solve().verdict, Verdict::TooManyVehicles);
}

}  // namespace
}  // namespace exitlane::testing
