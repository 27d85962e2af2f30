#pragma once

#include "ui/menus/reward_menu.h"

namespace exitlane {

/// A claim screen: the coin pay and the two ways on of the level-complete menu, without its
/// challenge announcement.
class ClaimPanelMenu : public RewardMenu {};

}  // namespace exitlane
