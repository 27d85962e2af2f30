#include "ui/menus/main_menu.h"

#include "flow/game_manager.h"
#include "platform/scene.h"
#include "platform/ui_button.h"
#include "platform/ui_text.h"
#include "play/hint.h"
#include "play/player_control.h"
#include "ui/menu_controller.h"
#include "ui/menus/menu_actions.h"

namespace exitlane {

el::Button* MainMenu::GetButton(std::string_view field) const {
    return FindButton(field, {{"_settingButton", _settingButton},
                              {"_startButton", _startButton},
                              {"_restartButton", _restartButton},
                              {"_challengesButton", _challengesButton},
                              {"_hintButton", _hintButton}});
}

void MainMenu::OnEnable() {
    if (_restartButton)
        _restartButton->interactable = true;
}

void MainMenu::Start() {
    OnButtonPressed(_settingButton.Get(), menu_actions::OpenSettings);
    OnButtonPressed(_challengesButton.Get(), [this] { HandleShowChallengesPanelButton(); });
    OnButtonPressed(_startButton.Get(), [this] { HandleStartButton(); });
    OnButtonPressed(_restartButton.Get(), [this] { HandleRestartButton(); });
    OnButtonPressed(_hintButton.Get(), [this] { HandleHintButton(); });
    if (Hint* hint = Hint::Instance())
        hint->ShowPriceOn(_hintPriceText.Get(), _hintVideoMark.Get());
    if (_startTipText)
        _lotTip = _startTipText->text;
}

void MainMenu::Update() {
    // The level comes a frame after the menus, and each level may be of either kind. The scene is
    // searched for the runner's figure again only once its objects have changed.
    unsigned version = scene().structureVersion();
    if (version == _sceneLookedAt)
        return;
    _sceneLookedAt = version;
    bool runner = PlayerControl::Instance() != nullptr;
    // The flag starts as false, so a first level that is a lot changes nothing; on a runner level
    // true differs from false and both widgets change once.
    if (runner == _showingRunner)
        return;
    _showingRunner = runner;
    if (_hintButton)
        _hintButton->gameObject().SetActive(!runner);
    if (_startTipText)
        _startTipText->text = runner ? _runnerTip : _lotTip;
}

void MainMenu::HandleHintButton() {
    if (Hint* hint = Hint::Instance())
        hint->HandleHintButton();
}

void MainMenu::HandleStartButton() {
    // Reached only through this button's own press, so the handle is used without a check.
    menu_actions::StartPlay(*_startButton);
}

void MainMenu::HandleRestartButton() {
    // The level starts again at once, in play: pressed before PLAY, it leaves no PLAY behind
    // over the lot to take the swipes.
    if (_startButton)
        _startButton->gameObject().SetActive(false);
    if (GameManager* game = GameManager::Instance())
        game->RestartCurrentLevel();
}

void MainMenu::HandleShowChallengesPanelButton() {
    if (MenuController* menu = MenuController::Instance())
        menu->OpenMenu(MenuType::ChallengesPanel);
    if (GameManager* game = GameManager::Instance())
        game->UpdateAllDataUI();
}

}  // namespace exitlane
