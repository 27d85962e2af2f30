#pragma once

#include <string>
#include <vector>

#include "levels/level_file.h"
#include "puzzle/difficulty.h"
#include "puzzle/solver.h"

namespace exitlane {

/// What checking one level file found: the errors, each naming the file, the field and what is
/// wrong, and what the solver says of the level.
struct LevelCheck {
    std::string file;
    std::vector<std::string> errors;
    int vehicles = 0;
    puzzle::Solution solution;
    /// How hard the level is, measured along the solver's plan.
    puzzle::Difficulty difficulty;
    /// Time spent turning the level into its puzzle and solving it.
    double solveMilliseconds = 0;

    bool Passed() const { return errors.empty(); }
};

/// Checks a level file: that it loads; that no car stands on a wall, a waypoint or the exit;
/// that every car's move, in both senses, reaches the road or a wall; that the exit lies on the
/// road and every car that reaches the road passes it; that the level can be solved, in as
/// many swipes as its `maxMove` says; and that a runner's track gives a run-up before its first
/// enemy or obstacle.
LevelCheck CheckLevelFile(const std::string& path);

/// The same checks for a level already read.
LevelCheck CheckLevel(const LevelFile& level);

/// Checks every level of a catalogue, ordinary levels first, then the challenges, and that each
/// parking lot keeps to the lot sizes the generator makes. A catalogue that cannot be read gives
/// one failed check, for the catalogue file itself.
std::vector<LevelCheck> CheckCatalogue(const std::string& path);

}  // namespace exitlane
