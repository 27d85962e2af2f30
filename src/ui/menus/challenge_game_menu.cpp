/*
 * Wires the buttons of the challenge screen and offers them by field name. Settings and play go to
 * the shared menu actions, while going back runs through the game manager.
 */
#include "ui/menus/challenge_game_menu.h"

#include "flow/game_manager.h"
#include "platform/ui_button.h"
#include "ui/menus/menu_actions.h"

namespace exitlane {

el::Button* ChallengeGameMenu::GetButton(std::string_view field) const {
    return FindButton(field, {{"_settingButton", _settingButton},
                              {"_startButton", _startButton},
                              {"_backButton", _backButton}});
}

void ChallengeGameMenu::Start() {
    OnButtonPressed(_settingButton.Get(), menu_actions::OpenSettings);
    OnButtonPressed(_startButton.Get(), [this] { HandleStartButton(); });
    OnButtonPressed(_backButton.Get(), [this] { HandleBackButton(); });
}

void ChallengeGameMenu::HandleStartButton() {
    menu_actions::StartPlay(*_startButton);
}

void ChallengeGameMenu::HandleBackButton() {
    if (GameManager* game = GameManager::Instance()) {
        // Challenge mode is stopped first, so that it is already off when the reload is requested.
        game->StopChallangeMode();
        game->SceneLoad();
    }
}

}  // namespace exitlane
