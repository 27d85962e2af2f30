#include "ui/menu_input.h"

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "ui/menu_controller.h"

namespace exitlane {

void MenuInput::Awake() {
    _menu = gameObject().GetComponent<MenuController>();
}

void MenuInput::HandleAndroidBackButtonPressed() {
    if (!_menu || !scene().input().backKeyDown())
        return;
    switch (_menu->GetCurrentMenu()) {
        case MenuType::Main:
            _menu->OpenMenu(MenuType::Exit);
            break;
        case MenuType::Credit:
        case MenuType::Exit:
        case MenuType::Privacy:
        case MenuType::SaveCode:
        case MenuType::EnterCode:
            _menu->CloseMenu();
            break;
        default:
            break;
    }
}

}  // namespace exitlane
