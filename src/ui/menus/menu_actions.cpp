/*
 * Carries out button actions shared between menus, each passing on to a controller and skipping
 * that step when it is absent.
 */
#include "ui/menus/menu_actions.h"

#include "flow/game_manager.h"
#include "platform/game_object.h"
#include "platform/ui_button.h"
#include "ui/menu_controller.h"

namespace exitlane::menu_actions {

void OpenSettings() {
    if (MenuController* menu = MenuController::Instance())
        menu->OpenMenu(MenuType::Setting);
}

void StartPlay(el::Button& startButton) {
    startButton.gameObject().SetActive(false);
    if (GameManager* game = GameManager::Instance())
        game->StartButton();
}

}  // namespace exitlane::menu_actions
