/*
 * Plans the order in which vehicles can leave a lot. The constructor reduces the geometry to a
 * blocker set and a swipe count for each vehicle and sense; Solve then works on those bit sets
 * alone. Its progress lives in locals, so one Solver can answer for many positions, but it does
 * not see later changes to the lot.
 */
#include "puzzle/solver.h"

#include <bit>
#include <cmath>
#include <limits>

#include "puzzle/slide.h"

namespace exitlane::puzzle {

Solver::Solver(const Lot& lot) {
    int count = int(lot.vehicles.size());
    _tooLarge = count > kMaxVehicles;
    // _lanes stays empty here, so Blockers and Open must not be called for such a lot.
    if (_tooLarge)
        return;
    _all = lot.All();
    _lanes.resize(count);
    Lot endless = lot;
    endless.moveDistance = std::numeric_limits<float>::infinity();
    for (int v = 0; v < count; ++v)
        for (int sense : {-1, 1}) {
            // With every other vehicle gone the lane ends at the road, at a wall or nowhere.
            Lane& lane = _lanes[v][sense > 0];
            const Vehicle& mover = lot.vehicles[v];
            Slide alone = SlideOf(endless, v, sense, 0);
            if (alone.end != SlideEnd::Leaves)
                continue;
            // A road 12 away with a move of 5 takes ceil(2.4) = 3 swipes. A road already touched
            // would give 0, which marks a closed lane, hence the minimum of 1.
            lane.swipes = std::max(1, int(std::ceil(alone.travel / lot.moveDistance)));
            for (int other = 0; other < count; ++other)
                if (other != v && ContactDistance(mover.box, mover.axis, sense,
                                                  lot.vehicles[other].box) <= alone.travel)
                    lane.blockers |= Bit(other);
        }
}

Solution Solver::Solve(VehicleSet parked) const {
    Solution solution;
    if (_tooLarge) {
        solution.verdict = Solution::Verdict::TooManyVehicles;
        return solution;
    }
    parked &= _all;
    for (int round = 0; parked; ++round) {
        VehicleSet leaving = 0;
        // Clearing the lowest set bit visits vehicles in index order: 0b0110 becomes 0b0100, then
        // 0.
        for (VehicleSet rest = parked; rest; rest &= rest - 1) {
            int v = std::countr_zero(rest);
            // Of the free senses, the one that needs fewer swipes.
            Step best{v, 0, 0};
            for (int sense : {1, -1}) {
                const Lane& lane = Way(v, sense);
                // `parked` stays unchanged until the round ends, so a vehicle freed in this round
                // waits for the next. On equal swipes sense 1 wins, being tried first.
                if (lane.swipes > 0 && !(lane.blockers & parked) &&
                    (best.swipes == 0 || lane.swipes < best.swipes))
                    best = {v, sense, lane.swipes};
            }
            if (best.swipes == 0)
                continue;
            leaving |= Bit(v);
            solution.steps.push_back(best);
            solution.swipes += best.swipes;
        }
        if (round == 0)
            solution.blockedAtStart = std::popcount(parked & ~leaving);
        if (!leaving) {
            solution.verdict = Solution::Verdict::Stuck;
            solution.stuck = parked;
            return solution;
        }
        // If B waits for A and C for B, they leave in rounds 0, 1 and 2, and the chain is 2.
        solution.longestChain = round;
        parked &= ~leaving;
    }
    return solution;
}

}  // namespace exitlane::puzzle
