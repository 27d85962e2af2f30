#pragma once
// The ways on that pass through an advertisement, as the end-of-level menus reach them. Until the
// game manager runs them with the ad facade, each goes on as when no advertisement could be shown:
// no extra reward, straight to where the player is headed.

#include "flow/game_manager.h"
#include "ui/menu_controller.h"

namespace exitlane::ad_transitions {

/// A full-screen advertisement, then the scene reloads.
inline void SceneLoadWithAd(GameManager& game) {
    game.SceneLoad();
}

/// The level-complete menu's rewarded button in an ordinary level: the next level.
inline void NexLevelWithRewardedButton(GameManager& game) {
    SceneLoadWithAd(game);
}

/// The same button in a challenge: back to the challenges panel.
inline void FinishChallangeWithRewarded(GameManager&) {
    if (MenuController* menu = MenuController::Instance()) {
        menu->CloseMenu();
        menu->OpenMenu(MenuType::ChallengesPanel);
    }
}

/// The game-over menu's rewarded skip: the level prepared again from its start.
inline void SkipLevelWithRewarded(GameManager& game) {
    SceneLoadWithAd(game);
}

}  // namespace exitlane::ad_transitions
