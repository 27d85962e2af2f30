/*
 * Shows the coin pay and routes the two ways on. Start binds the buttons, and OnEnable makes them
 * pressable at each showing. Both handlers need a GameManager and ask the session at press time
 * whether the level is a challenge, which decides the route.
 */
#include "ui/menus/reward_menu.h"

#include <string>

#include "flow/game_manager.h"
#include "persistence/data_manager.h"
#include "platform/ui_button.h"
#include "platform/ui_text.h"
#include "ui/menu_controller.h"

namespace exitlane {

el::Button* RewardMenu::GetButton(std::string_view field) const {
    return FindButton(field, {{"_nextStageButton", _nextStageButton},
                              {"_nextStageRwdButton", _nextStageRwdButton}});
}

void RewardMenu::OnEnable() {
    if (_nextStageButton)
        _nextStageButton->interactable = true;
    if (_nextStageRwdButton)
        _nextStageRwdButton->interactable = true;
}

void RewardMenu::Start() {
    OnButtonPressed(_nextStageButton.Get(), [this] { HandleNextStageButton(); });
    OnButtonPressed(_nextStageRwdButton.Get(), [this] { HandleNextStageRwdButton(); });
}

// The two numbers are shown apart and not multiplied here: a pay of 50 with multiplier 3 reads 50
// and 3.
void RewardMenu::ChangeInfo(int coinCount, int coinXCount) {
    if (_coinCount)
        _coinCount->text = std::to_string(coinCount);
    if (_coinXCount)
        _coinXCount->text = std::to_string(coinXCount);
}

void RewardMenu::HandleNextStageButton() {
    GameManager* game = GameManager::Instance();
    if (!game)
        return;
    if (!DataManager::Session().CurrentLevelIsChallange()) {
        game->SceneLoadWithAd();
        return;
    }
    // CloseMenu names no menu, so it comes before the panel opens; the data refresh follows even
    // without a MenuController.
    if (MenuController* menu = MenuController::Instance()) {
        menu->CloseMenu();
        menu->OpenMenu(MenuType::ChallengesPanel);
    }
    game->UpdateAllDataUI();
}

void RewardMenu::HandleNextStageRwdButton() {
    GameManager* game = GameManager::Instance();
    if (!game)
        return;
    if (DataManager::Session().CurrentLevelIsChallange())
        game->FinishChallangeWithRewarded();
    else
        game->NexLevelWithRewardedButton();
}

}  // namespace exitlane
