#pragma once

#include "flow/game_menus.h"
#include "platform/handle.h"

namespace exitlane {

class MenuController;

/// The game manager's menus, shown by the scene's menu controller. It takes the controller on the
/// first request; while there is none, or once it is gone, the requests do nothing.
class MenuControllerMenus final : public GameMenus {
public:
    void OpenFirst(bool challenge) override;
    void OpenGameOver() override;
    void OpenLevelComplete(const LevelReward& reward) override;
    void OpenChallengesPanel() override;
    void CloseTop() override;

private:
    el::Handle<MenuController> _menu;
};

}  // namespace exitlane
