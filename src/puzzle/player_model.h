#pragma once

#include <cstdint>

#include "puzzle/lot.h"

namespace exitlane::puzzle {

/// What simulated players met on one lot.
struct PlayerStats {
    int runs = 0;
    /// Attempts played, counting the one won in each run, and the ones that ran out of lives.
    int attempts = 0;
    int failed = 0;
    /// Lives lost over all the runs.
    int livesLost = 0;

    /// The share of the attempts that ran out of lives.
    double FailShare() const { return attempts ? double(failed) / attempts : 0; }
    /// The lives a run lost on average before the win.
    double LivesPerRun() const { return runs ? double(livesLost) / runs : 0; }
};

/// Plays `lot` `runs` times as the bot plays with mistakes: before each swipe, with the chance
/// `mistakes` (below 1), it swipes a vehicle into another one when such a swipe exists, which
/// costs a life; else it plays the solver's next step. An attempt has `lives` lives; a run plays
/// attempts until one clears the lot. In this model a crash leaves every vehicle where it stood,
/// so each attempt follows the solver's plan and only the positions with a crash at hand risk a
/// life. The same seed gives the same figures.
PlayerStats SimulatePlayers(const Lot& lot, int lives, double mistakes, int runs,
                            std::uint64_t seed);

}  // namespace exitlane::puzzle
