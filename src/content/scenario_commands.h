#pragma once

#include "platform/scenario.h"

namespace exitlane {

/// Adds the game's own commands to a scenario runner: `swipe NAME +1|-1`, `click MENU/FIELD`,
/// `ads SETTING VALUE`, and the dump fields `level` (`human`, `index`,
/// `challenge`), `lives`, `coins`, `playing`, `menu` (`current`, `stack`, `texts`, `pictures`),
/// `cars`, `texts` (the coin, life and level displays by tag) and `ad` (`screen`, `banner`).
void AddGameScenarioCommands(el::Scenario& scenario);

}  // namespace exitlane
