/*
 * Estimates how a lot plays by going through the solver's plan many times with random mistakes.
 * The lot is examined only once, giving one flag per plan step; the runs then use just those flags
 * and the random generator.
 */
#include "puzzle/player_model.h"

#include <bit>
#include <vector>

#include "puzzle/random.h"
#include "puzzle/slide.h"
#include "puzzle/solver.h"

namespace exitlane::puzzle {

namespace {

/// Whether some swipe runs a vehicle of `parked` into another one.
bool CrashAtHand(const Lot& lot, VehicleSet parked) {
    for (VehicleSet rest = parked; rest; rest &= rest - 1)
        for (int sense : {-1, 1})
            if (SlideOf(lot, std::countr_zero(rest), sense, parked).end == SlideEnd::Blocked)
                return true;
    return false;
}

}  // namespace

PlayerStats SimulatePlayers(const Lot& lot, int lives, double mistakes, int runs,
                            std::uint64_t seed) {
    PlayerStats stats;
    Solution plan = Solver(lot).Solve();
    // Without a full plan or a life no attempt can win, and with mistakes at 1 a risky step would
    // never be passed, so the loop below would not end.
    if (!plan.Solved() || lives < 1 || mistakes >= 1)
        return stats;
    std::vector<bool> risky;
    VehicleSet parked = lot.All();
    for (const Step& step : plan.steps) {
        risky.push_back(CrashAtHand(lot, parked));
        parked &= ~Bit(step.vehicle);
    }
    Random random(seed);
    stats.runs = runs;
    for (int run = 0; run < runs; ++run)
        for (bool won = false; !won;) {
            ++stats.attempts;
            int left = lives;
            size_t step = 0;
            while (step < risky.size() && left > 0) {
                // A crash does not advance the step, so the same position is risked again. Safe
                // steps draw no random number.
                if (risky[step] && random.Chance(mistakes))
                    --left, ++stats.livesLost;
                else
                    ++step;
            }
            won = left > 0;
            stats.failed += !won;
        }
    return stats;
}

}  // namespace exitlane::puzzle
