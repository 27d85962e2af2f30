// The catalogue's curve rules, each broken once by a small curve.

#include "puzzle/difficulty_curve.h"

#include <gtest/gtest.h>

namespace exitlane::testing {
namespace {

/// Twenty levels rising gently in each ten, every tenth the peak, shapes taking turns.
std::vector<puzzle::CurvePoint> Gentle() {
    // Level 1 fails 11%, level 9 fails 19%, levels 10 and 20 fail 50%. Odd levels have shape "a"
    // and even ones "b", so no two neighbours match.
    std::vector<puzzle::CurvePoint> levels;
    for (int n = 1; n <= 20; ++n)
        levels.push_back({n, n % 10 == 0 ? 0.5 : 0.1 + 0.01 * (n % 10), n % 2 ? "a" : "b"});
    return levels;
}

// Indices count from 0 and levels from 1, so levels[14] is level 15. The 15.5% in the wall
// messages is the median of the ten levels before: sorted, they run from 11% to 19% and then 50%,
// and the middle two are 15% and 16%. One change can break two rules, as level 15 does by also
// matching its peak.
TEST(DifficultyCurve, SaysWhichLevelBreaksWhichRule) {
    struct Case {
        const char* name;
        void (*change)(std::vector<puzzle::CurvePoint>&, std::vector<double>&);
        std::vector<std::string> faults;
    } cases[] = {
        {"a gentle curve", [](auto&, auto&) {}, {}},
        {"a level as hard as the tenth of its ten",
         [](auto& levels, auto&) { levels[14].failShare = 0.5; },
         {"level 15 (50.0%) is a wall: the ten before it fail 15.5%",
          "level 20 (50.0%) is no peak: level 15 fails 50.0%"}},
        {"the level after a peak as hard",
         [](auto& levels, auto&) { levels[9].failShare = levels[10].failShare = 0.2; },
         {"level 11 (20.0%) is not easier than the peak before it"}},
        {"a wall",
         [](auto& levels, auto&) { levels[13].failShare = 0.4; },
         {"level 14 (40.0%) is a wall: the ten before it fail 15.5%"}},
        {"two shapes alike",
         [](auto& levels, auto&) { levels[6].shape = levels[5].shape; },
         {"level 6 and level 7 are both b", "level 7 and level 8 are both b"}},
        {"an easy challenge",
         [](auto&, auto& challenges) { challenges[1] = 0.4; },
         {"challenge 2 (40.0%) is not harder than level 20 (50.0%)"}},
    };
    for (const Case& c : cases) {
        // Each case changes a fresh curve and fresh challenges, so no fault carries over into the
        // next.
        std::vector<puzzle::CurvePoint> levels = Gentle();
        std::vector<double> challenges{0.6, 0.7};
        c.change(levels, challenges);
        std::vector<std::string> faults = puzzle::CurveFaults(levels, challenges);
        EXPECT_EQ(faults, c.faults) << c.name;
    }
}

TEST(DifficultyCurve, AWallBelowTenPointsOrTwiceTheMedianIsNoFault) {
    std::vector<puzzle::CurvePoint> levels = Gentle();
    // Levels 4 to 13 have a median of 15.5%, so 22% lies 6.5 points above it.
    levels[13].failShare = 0.22;  // more than twice the median, but less than 10 points above
    EXPECT_TRUE(puzzle::CurveFaults(levels, {}).empty());
}

}  // namespace
}  // namespace exitlane::testing
