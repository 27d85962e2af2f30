/*
 * Polls the back key in every update and lets the current menu's entry in the menu type table
 * choose the action.
 */
#include "ui/menu_input.h"

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "ui/menu_controller.h"

namespace exitlane {

void MenuInput::Awake() {
    // Needs the controller on this same object; without one, every press is dropped.
    _menu = gameObject().GetComponent<MenuController>();
}

void MenuInput::HandleAndroidBackButtonPressed() {
    if (!_menu || !scene().input().backKeyDown())
        return;
    switch (BackKeyOf(_menu->GetCurrentMenu())) {
        case BackKey::AsksToLeave:
            _menu->OpenMenu(MenuType::Exit);
            break;
        case BackKey::Closes:
            _menu->CloseMenu();
            break;
        case BackKey::Ignored:
            break;
    }
}

}  // namespace exitlane
