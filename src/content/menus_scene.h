#pragma once

#include "platform/scene.h"

namespace exitlane {

/// Adds the game's interface to the scene: the coin, life and level displays (tagged with the
/// `hud_tag`s) and every menu under one menu controller, which
/// registers and hides them. The challenges panel lays out `challengeCount` items.
void AssembleInterface(el::Scene& scene, int challengeCount);

}  // namespace exitlane
