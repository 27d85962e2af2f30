// The difficulty measures along the best play, and the simulated players that play it.

#include "puzzle/difficulty.h"

#include <gtest/gtest.h>

#include "picture.h"
#include "puzzle/player_model.h"

namespace exitlane::testing {
namespace {

// C leaves north at once and B east; A waits for C, into which it would crash.
puzzle::Lot Chain() {
    return puzzle::ToWorld(Picture({"+###.#+",  //
                                    "#.....#",  //
                                    "#BB...|",  //
                                    "#AA.C.|",  //
                                    "#...C.#",  //
                                    "+#####+"}))
        .lot;
}

TEST(Difficulty, MeasuresTheChoicesAlongTheBestPlay) {
    puzzle::Difficulty d = puzzle::Measure(Chain(), 3);
    EXPECT_EQ(d.vehicles, 3);
    EXPECT_EQ(d.freeAtStart, 2);
    EXPECT_EQ(d.longestChain, 1);
    // At the start, of six swipes only B's and C's win; A east crashes into C, every other swipe
    // runs into a wall. Once B has left, one swipe of four wins.
    EXPECT_EQ(d.winningFirstMoves, 2);
    EXPECT_EQ(d.trapSteps, 2);
    EXPECT_NEAR(d.narrowestShare, 1.0 / 4, 1e-9);
    EXPECT_GT(d.trapRate, 0);
    // With one swipe too few, nothing wins.
    EXPECT_EQ(puzzle::Measure(Chain(), 2).winningFirstMoves, 0);
}

TEST(PlayerModel, OnlyPositionsWithACrashAtHandCostLives) {
    puzzle::Lot open = puzzle::ToWorld(Picture({"+----+", "|AA..|", "|....|", "+----+"})).lot;
    puzzle::PlayerStats calm = puzzle::SimulatePlayers(open, 3, 0.5, 50, 1);
    EXPECT_EQ(calm.attempts, 50);
    EXPECT_EQ(calm.livesLost, 0);

    puzzle::PlayerStats careful = puzzle::SimulatePlayers(Chain(), 1, 0.1, 400, 7);
    puzzle::PlayerStats hasty = puzzle::SimulatePlayers(Chain(), 1, 0.5, 400, 7);
    EXPECT_GT(careful.failed, 0);
    EXPECT_GT(hasty.FailShare(), careful.FailShare());
    // Each run ends in a win; every failed attempt lost its one life.
    EXPECT_EQ(hasty.attempts - hasty.failed, 400);
    EXPECT_EQ(hasty.livesLost, hasty.failed);
    EXPECT_GT(puzzle::SimulatePlayers(Chain(), 1, 0.5, 400, 7).FailShare(),
              puzzle::SimulatePlayers(Chain(), 3, 0.5, 400, 7).FailShare());
    // The same seed, the same figures.
    EXPECT_EQ(puzzle::SimulatePlayers(Chain(), 1, 0.5, 400, 7).livesLost, hasty.livesLost);
}

}  // namespace
}  // namespace exitlane::testing
