#pragma once

#include <string>

#include "platform/scenario.h"

namespace exitlane {

class Car;

/// `swipe`: presses on the car's screen position, drags 300 px along its axis in `sense` (+1 or
/// -1) over 6 frames, and releases, through the pointer input as a finger would. Answers an error
/// text when it cannot.
el::Scenario::Result SwipeCar(el::Scenario& scenario, Car& car, int sense);

/// Adds the game's own commands to a scenario runner: `swipe NAME +1|-1`, `click MENU/FIELD`,
/// `ads SETTING VALUE`, `win COUNT` (the bot wins that many levels in a row), and the dump fields
/// `level` (`human`, `index`, `challenge`), `lives`, `coins`, `playing`, `menu` (`current`,
/// `stack`, `texts`, `pictures`), `cars`, `texts` (the coin, life and level displays by tag), `ad`
/// (`screen`, `banner`), `hint` (`car` and `sense` while a hint shows, else null) and
/// `saveNotice` (the text of the notice that saving fails while it shows, else null).
void AddGameScenarioCommands(el::Scenario& scenario);

}  // namespace exitlane
