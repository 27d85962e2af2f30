#pragma once

#include "platform/scenario.h"

namespace exitlane {

/// Adds the game's own commands to a scenario runner: `swipe NAME +1|-1`, and the dump fields
/// `coins`, `playing` and `cars`.
void AddGameScenarioCommands(el::Scenario& scenario);

}  // namespace exitlane
