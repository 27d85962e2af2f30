#include "puzzle/next_move.h"

namespace exitlane::puzzle {

std::optional<Step> NextMove(const Lot& lot) {
    // Leaving only ever frees lanes, so any vehicle that can leave now starts a shortest plan.
    Solution solution = Solver(lot).Solve();
    if (solution.verdict == Solution::Verdict::TooManyVehicles || solution.steps.empty())
        return std::nullopt;
    return solution.steps.front();
}

}  // namespace exitlane::puzzle
