/*
 * Writes play figures into widgets, each of which may be unset. The score and fill come from the
 * caller, while the stage is read from preferences at each UpdateProgressText call, so a changed
 * stage shows only after another call.
 */
#include "ui/menus/gameplay_menu.h"

#include <string>

#include "flow/game_manager.h"
#include "platform/prefs.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"

namespace exitlane {

el::Button* GameplayMenu::GetButton(std::string_view field) const {
    return FindButton(field, {{"_restartButton", _restartButton}});
}

void GameplayMenu::OnEnable() {
    if (_restartButton)
        _restartButton->interactable = true;
}

void GameplayMenu::Start() {
    OnButtonPressed(_restartButton.Get(), [this] { HandleRestartButton(); });
}

void GameplayMenu::HandleRestartButton() {
    if (GameManager* game = GameManager::Instance())
        game->RestartCurrentLevel();
}

void GameplayMenu::UpdateScoreText(int score) {
    if (_scoreText)
        _scoreText->text = std::to_string(score);
}

void GameplayMenu::UpdateProgressText() {
    int stage = el::Prefs().GetInt("stage", 1);
    if (_currentStageText)
        _currentStageText->text = std::to_string(stage);
    // Widened before adding, so the largest int does not overflow: a stored 7 gives 8, and
    // 2147483647 gives 2147483648.
    if (_nextStageText)
        _nextStageText->text = std::to_string(static_cast<long long>(stage) + 1);
}

void GameplayMenu::UpdateProgressFill(float value) {
    if (_fillImage)
        _fillImage->fillAmount = value;
}

}  // namespace exitlane
