#pragma once

#include <map>
#include <vector>

#include "flow/singleton.h"
#include "platform/handle.h"
#include "ui/menu.h"
#include "ui/menu_type.h"

namespace exitlane {

/// Knows every menu of the scene by its type, shows a menu on request and keeps the shown menus
/// on a stack, so that closing the top one uncovers the one below. Menus are overlays: opening
/// one leaves the menus below it shown. The controller is made anew with the scene, so every
/// scene load starts with an empty stack.
class MenuController : public Singleton<MenuController> {
public:
    /// Every menu of the scene, in registration order; configured with the scene.
    std::vector<el::Handle<Menu>> _menus;

    /// Shows the registered menu of that type on top of the stack; a menu still playing its
    /// closing opens afresh and stays shown.
    void OpenMenu(MenuType type);
    /// Closes the top menu and uncovers the one below.
    void CloseMenu();
    /// CloseMenu, then OpenMenu.
    void SwitchMenu(MenuType type);
    /// The registered menu of that type, or nullptr.
    Menu* GetMenu(MenuType type) const;
    /// The type of the top menu as the last open or close left it: closing the last menu keeps
    /// that menu's type.
    MenuType GetCurrentMenu() const { return _currentMenu; }
    /// The types of the open menus, bottom first.
    std::vector<MenuType> GetStack() const;
    /// Destroys the controller's scene object.
    void Destroy();

protected:
    void Awake() override;

private:
    void RegisterAllMenus();
    void RegisterMenu(Menu& menu);
    bool MenuExist(MenuType type) const;

    std::map<MenuType, el::Handle<Menu>> _menuTable;
    std::vector<el::Handle<Menu>> _menuStack;
    MenuType _currentMenu = MenuType::None;
};

}  // namespace exitlane
