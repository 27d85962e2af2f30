/*
 * Passes the game flow's menu requests on to the scene's menu controller. OpenFirst looks the
 * controller up and keeps its handle; the other requests only use that handle, so they have no
 * effect until OpenFirst has found one.
 */
#include "ui/menu_controller_menus.h"

#include "flow/game_manager.h"
#include "persistence/privacy_choice.h"
#include "platform/scene.h"
#include "ui/menu_controller.h"
#include "ui/menus/end_screen_menu.h"
#include "ui/menus/game_over_menu.h"

namespace exitlane {

void MenuControllerMenus::OpenFirst(bool challenge) {
    _menu = MenuController::Instance();
    if (!_menu)
        return;
    _menu->OpenMenu(challenge ? MenuType::ChallengeGameMenu : MenuType::Main);
    // Until the player has answered the agreement card, it stands over the first menu.
    if (!PrivacyChoice::Decided())
        _menu->OpenMenu(MenuType::Consent);
}

void MenuControllerMenus::OpenGameOver() {
    if (!_menu)
        return;
    // Opened without closing anything first, so the menu of the level being played stays
    // underneath.
    _menu->OpenMenu(MenuType::GameOver);
    if (auto* menu = _menu->scene().FindObjectOfType<GameOverMenu>())
        menu->UpdateGameLogic();
}

void MenuControllerMenus::OpenLevelComplete(const LevelReward& reward) {
    if (!_menu)
        return;
    // Here the menu on top is closed first, so the completion screen replaces it instead of
    // stacking over it.
    _menu->CloseMenu();
    _menu->OpenMenu(MenuType::CompleteStageMenu);
    if (auto* menu = _menu->scene().FindObjectOfType<EndScreenMenu>())
        menu->ChangeInfo(reward.coinCount, reward.coinXCount, reward.openChallengeNumber);
}

void MenuControllerMenus::OpenChallengesPanel() {
    if (MenuController* menu = _menu.Get()) {
        menu->CloseMenu();
        menu->OpenMenu(MenuType::ChallengesPanel);
    }
}

void MenuControllerMenus::CloseTop() {
    if (MenuController* menu = _menu.Get())
        menu->CloseMenu();
}

}  // namespace exitlane
