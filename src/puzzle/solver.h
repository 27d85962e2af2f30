#pragma once

#include <array>
#include <vector>

#include "puzzle/lot.h"

namespace exitlane::puzzle {

/// One step of a plan: swipe `vehicle` in `sense`, `swipes` times in a row (more than once only
/// when the road lies beyond one move).
struct Step {
    int vehicle = 0;
    int sense = 1;
    int swipes = 1;
};

/// What the solver found for a position.
struct Solution {
    enum class Verdict {
        Solved,          ///< every vehicle leaves by following `steps`
        Stuck,           ///< the vehicles of `stuck` can never leave
        TooManyVehicles  ///< the lot holds more than kMaxVehicles
    };
    Verdict verdict = Verdict::Solved;
    /// The plan, in swipe order; when stuck, the steps that empty the lot as far as it goes.
    std::vector<Step> steps;
    /// The fewest swipes that empty the lot.
    int swipes = 0;
    /// The most vehicles that must leave one after another before the last of them can.
    int longestChain = 0;
    /// Vehicles that cannot leave before another one has.
    int blockedAtStart = 0;
    /// Vehicles that can never leave.
    VehicleSet stuck = 0;

    bool Solved() const { return verdict == Verdict::Solved; }
};

/// Plans how to empty a lot. A vehicle can leave in a sense when its lane, up to the first
/// waypoint of the road, is free of walls and of parked vehicles; the swept box of the lane
/// decides, so the solver plans from wherever the vehicles really stand. A vehicle that leaves
/// never stands in another's way again, so leaving only ever frees lanes: the search goes
/// breadth-first in rounds, each round taking out every vehicle that can leave, and a position
/// is solvable exactly when the rounds empty it.
class Solver {
public:
    explicit Solver(const Lot& lot);

    /// Plans for the whole lot.
    Solution Solve() const { return Solve(_all); }
    /// Plans for the position where only the vehicles of `parked` are left.
    Solution Solve(VehicleSet parked) const;
    /// The vehicles that stand in the lane of `vehicle` in `sense` up to the road.
    VehicleSet Blockers(int vehicle, int sense) const { return Way(vehicle, sense).blockers; }
    /// Whether `vehicle` reaches the road in `sense` once its blockers are gone.
    bool Open(int vehicle, int sense) const { return Way(vehicle, sense).swipes > 0; }

private:
    /// One sense of one vehicle's lane.
    struct Lane {
        VehicleSet blockers = 0;
        /// Swipes to reach the road on a free lane; 0 when a wall or the end of the ground comes
        /// first.
        int swipes = 0;
    };
    const Lane& Way(int vehicle, int sense) const { return _lanes[vehicle][sense > 0]; }

    std::vector<std::array<Lane, 2>> _lanes;
    VehicleSet _all = 0;
    bool _tooLarge = false;
};

}  // namespace exitlane::puzzle
