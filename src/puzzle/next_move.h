#pragma once

#include <optional>

#include "puzzle/lot.h"
#include "puzzle/solver.h"

namespace exitlane::puzzle {

/// The move to make next from `lot` as it stands: the first step of a plan with the fewest swipes
/// that empties it, or as much of it as can be emptied. None when no vehicle can leave (or the lot
/// holds more vehicles than the solver plans for).
std::optional<Step> NextMove(const Lot& lot);

}  // namespace exitlane::puzzle
