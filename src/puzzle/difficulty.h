#pragma once

#include "puzzle/lot.h"

namespace exitlane::puzzle {

/// How hard a lot is to clear, as the solver sees it: how many vehicles it holds, how many of
/// them can leave at once, how deep the blocking goes, and how narrow the right choices are along
/// the best play, the solver's plan taken one swipe at a time.
struct Difficulty {
    int vehicles = 0;
    /// Vehicles that can leave before any other has.
    int freeAtStart = 0;
    /// The most vehicles that must leave one after another before the last of them can.
    int longestChain = 0;
    /// The share of the swipes at hand that would run into another vehicle, averaged over the
    /// positions of the best play: what a random swipe risks.
    double trapRate = 0;
    /// The positions of the best play where at least one swipe would run into another vehicle.
    int trapSteps = 0;
    /// Different first swipes (a vehicle and a sense) after which the lot can still be cleared
    /// within `maxMove` swipes in all.
    int winningFirstMoves = 0;
    /// The smallest share of winning swipes among the swipes at hand at any position of the best
    /// play: how narrow its narrowest choice is.
    double narrowestShare = 0;
};

/// Measures `lot`, cleared in at most `maxMove` swipes. A lot the solver cannot clear measures
/// only its vehicles, free ones and chain as far as it goes.
Difficulty Measure(const Lot& lot, int maxMove);

}  // namespace exitlane::puzzle
