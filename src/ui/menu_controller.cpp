/*
 * Awake fills a table of menus by type and hides them all. Opening looks a menu up there, shows it
 * and pushes it on the stack; closing pops the top and lets the menu hide itself. The current type
 * follows both, and the handles are checked before use because a menu may be destroyed while still
 * listed.
 */
#include "ui/menu_controller.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace exitlane {

void MenuController::Awake() {
    Singleton<MenuController>::Awake();
    RegisterAllMenus();
}

void MenuController::RegisterAllMenus() {
    for (const el::Handle<Menu>& menu : _menus) {
        if (!menu)
            continue;
        RegisterMenu(*menu);
        // Menus that RegisterMenu refused are hidden too.
        menu->gameObject().SetActive(false);
    }
    el::log::Info("Successfully registered all menus.");
}

void MenuController::RegisterMenu(Menu& menu) {
    if (menu._type == MenuType::None) {
        el::log::Warning("You are trying to register a {0} type menu that has not allowed.",
                         MenuTypeName(menu._type));
    } else if (!MenuExist(menu._type)) {
        // The first menu of a type keeps its place; a later one of the same type is only reported.
        _menuTable[menu._type] = menu;
    } else {
        el::log::Warning("You are trying to register a Menu {0} that has already been registered.",
                         MenuTypeName(menu._type));
    }
}

bool MenuController::MenuExist(MenuType type) const {
    return _menuTable.contains(type);
}

Menu* MenuController::GetMenu(MenuType type) const {
    // find leaves the table alone, where operator[] would add an empty entry that MenuExist then
    // takes for a registered menu.
    auto it = _menuTable.find(type);
    return it == _menuTable.end() ? nullptr : it->second.Get();
}

void MenuController::OpenMenu(MenuType type) {
    if (type == MenuType::None)
        return;
    Menu* menu = GetMenu(type);
    if (!menu) {
        el::log::Warning("You are trying to open a Menu {0} that has not been registered.",
                         MenuTypeName(type));
        return;
    }
    menu->StopDisabling();  // reopened while its closing plays: the closing must not hide it
    menu->gameObject().SetActive(true);
    _menuStack.push_back(menu);
    _currentMenu = menu->_type;
}

void MenuController::CloseMenu() {
    if (_menuStack.empty()) {
        el::log::Warning("MenuController CloseMenu ERROR: No menus in stack!");
        return;
    }
    // Copied before the pop, which destroys the stack's own handle.
    el::Handle<Menu> top = _menuStack.back();
    _menuStack.pop_back();
    if (top)
        top->SetDisable();
    if (!_menuStack.empty() && _menuStack.back())
        _currentMenu = _menuStack.back()->_type;
}

void MenuController::SwitchMenu(MenuType type) {
    // On an empty stack this only logs a warning, and the new menu still opens.
    CloseMenu();
    OpenMenu(type);
}

std::vector<MenuType> MenuController::GetStack() const {
    std::vector<MenuType> types;
    // Entries whose menu is gone are skipped, so the result can be shorter than the stack.
    for (const el::Handle<Menu>& menu : _menuStack)
        if (menu)
            types.push_back(menu->_type);
    return types;
}

void MenuController::Destroy() {
    scene().Destroy(gameObject());
}

}  // namespace exitlane
