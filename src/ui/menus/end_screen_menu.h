#pragma once

#include "ui/menus/reward_menu.h"

namespace exitlane {

/// The level-complete screen: the coin pay, the two ways on, and the announcement of a challenge
/// that this win opened, which pops in through the tween animation on its object.
class EndScreenMenu : public RewardMenu {
public:
    /// The announcement; configured, its object carrying a tween animation.
    el::Handle<el::Text> _challengeLevelOpen;

    /// Shows the pay, and announces challenge `openChallengeNumber` unless it is 0.
    void ChangeInfo(int coinCount, int coinXCount, int openChallengeNumber);
};

}  // namespace exitlane
