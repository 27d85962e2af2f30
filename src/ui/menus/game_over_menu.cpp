/*
 * Runs the loss screen's three buttons and picks what it shows. Start binds each button to its
 * handler, while OnEnable makes the buttons pressable at each showing. Neither calls
 * UpdateGameLogic, so whoever shows the menu has to call it for the current level. The handlers
 * pass the work to GameManager and MenuController and skip the step for one that is absent.
 */
#include "ui/menus/game_over_menu.h"

#include "flow/game_manager.h"
#include "persistence/data_manager.h"
#include "platform/game_object.h"
#include "platform/ui_button.h"
#include "platform/ui_text.h"
#include "play/player_control.h"
#include "ui/menu_controller.h"

namespace exitlane {

el::Button* GameOverMenu::GetButton(std::string_view field) const {
    return FindButton(field, {{"_restartButton", _restartButton},
                              {"_skipButton", _skipButton},
                              {"_homeButton", _homeButton}});
}

void GameOverMenu::OnEnable() {
    for (const el::Handle<el::Button>* button : {&_restartButton, &_skipButton, &_homeButton})
        if (*button)
            (*button)->interactable = true;
}

void GameOverMenu::Start() {
    OnButtonPressed(_restartButton.Get(), [this] { HandleRestartButton(); });
    OnButtonPressed(_skipButton.Get(), [this] { HandleSkipButton(); });
    OnButtonPressed(_homeButton.Get(), [this] { HandleHomeButton(); });
}

void GameOverMenu::UpdateGameLogic() {
    // Set both ways, because a restart button hidden for a challenge has to come back for an
    // ordinary level.
    if (_restartButton)
        _restartButton->gameObject().SetActive(!DataManager::Session().CurrentLevelIsChallange());
    if (_messageText)
        _messageText->text = PlayerControl::Instance() ? _runnerMessage : _livesMessage;
}

void GameOverMenu::HandleRestartButton() {
    if (GameManager* game = GameManager::Instance())
        game->RestartCurrentLevel();
    if (MenuController* menu = MenuController::Instance())
        menu->CloseMenu();
}

void GameOverMenu::HandleSkipButton() {
    if (GameManager* game = GameManager::Instance())
        game->SkipLevelWithRewarded();
}

void GameOverMenu::HandleHomeButton() {
    if (!DataManager::Session().CurrentLevelIsChallange()) {
        if (GameManager* game = GameManager::Instance())
            game->SceneLoadWithAd();
        return;
    }
    if (MenuController* menu = MenuController::Instance()) {
        // CloseMenu takes no argument naming a menu, so it is called before the panel opens.
        menu->CloseMenu();
        menu->OpenMenu(MenuType::ChallengesPanel);
    }
}

}  // namespace exitlane
