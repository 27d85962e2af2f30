/*
 * Rates a lot by replaying the solver's plan. At each position, ChoicesAt tries both senses of
 * each parked vehicle and solves again after each one that leaves; Measure turns the counts into
 * shares, then removes the plan's vehicle and its swipes from the budget.
 */
#include "puzzle/difficulty.h"

#include <algorithm>
#include <bit>

#include "puzzle/slide.h"
#include "puzzle/solver.h"

namespace exitlane::puzzle {

namespace {

/// The swipes at hand while `parked` stand, of which `traps` crash and `winning` still clear the
/// lot within `budget` swipes.
struct Choices {
    int swipes = 0;
    int traps = 0;
    int winning = 0;
};

Choices ChoicesAt(const Lot& lot, const Solver& solver, VehicleSet parked, int budget) {
    Choices choices;
    // Clears the lowest set bit each round: from binary 1100 it visits vehicle 2, then 3.
    for (VehicleSet rest = parked; rest; rest &= rest - 1) {
        int v = std::countr_zero(rest);
        for (int sense : {-1, 1}) {
            ++choices.swipes;
            SlideEnd end = SlideOf(lot, v, sense, parked).end;
            choices.traps += end == SlideEnd::Blocked;
            if (end != SlideEnd::Leaves)
                continue;
            Solution after = solver.Solve(parked & ~Bit(v));
            // The swipe itself costs one: with a budget of 5, a remainder needing 4 still wins and
            // one needing 5 does not.
            choices.winning += after.Solved() && 1 + after.swipes <= budget;
        }
    }
    return choices;
}

}  // namespace

Difficulty Measure(const Lot& lot, int maxMove) {
    Difficulty d;
    d.vehicles = int(lot.vehicles.size());
    Solver solver(lot);
    Solution best = solver.Solve();
    if (best.verdict == Solution::Verdict::TooManyVehicles)
        return d;
    d.freeAtStart = d.vehicles - best.blockedAtStart;
    d.longestChain = best.longestChain;
    if (!best.Solved())
        return d;
    VehicleSet parked = lot.All();
    int budget = maxMove;
    double trapShares = 0;
    // Starts at the largest possible share, so the first position's value replaces it through the
    // minimum.
    d.narrowestShare = 1;
    for (const Step& step : best.steps) {
        Choices choices = ChoicesAt(lot, solver, parked, budget);
        if (parked == lot.All())
            d.winningFirstMoves = choices.winning;
        // With three vehicles parked there are 6 swipes; one trap among them adds 1/6.
        trapShares += double(choices.traps) / choices.swipes;
        d.trapSteps += choices.traps > 0;
        d.narrowestShare = std::min(d.narrowestShare, double(choices.winning) / choices.swipes);
        parked &= ~Bit(step.vehicle);
        budget -= step.swipes;
    }
    d.trapRate = best.steps.empty() ? 0 : trapShares / double(best.steps.size());
    return d;
}

}  // namespace exitlane::puzzle
