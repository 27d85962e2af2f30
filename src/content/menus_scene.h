#pragma once

#include "platform/scene.h"

namespace exitlane {

/// Adds the game's interface to the scene: the coin, life and level displays (tagged
/// "CurrentCoin", "LifeCount", "LevelNumber") and every menu under one menu controller, which
/// registers and hides them. The challenges panel lays out `challengeCount` items.
void AssembleInterface(el::Scene& scene, int challengeCount);

}  // namespace exitlane
