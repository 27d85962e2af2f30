#pragma once

namespace exitlane {

struct LevelReward;

/// The menus a level's run opens, as the game manager asks for them. The menus sit above the game
/// manager, so the scene's assembly installs their side of it (`MenuControllerMenus`) on the game
/// manager; with none installed a level runs without menus.
class GameMenus {
public:
    virtual ~GameMenus() = default;

    /// The level is ready: the main menu, or the challenge start menu in a challenge. The first
    /// request of a game manager.
    virtual void OpenFirst(bool challenge) = 0;
    /// The level is lost: the game-over menu over the menu below.
    virtual void OpenGameOver() = 0;
    /// The level is won: the level-complete menu, in place of the top menu, showing `reward`.
    virtual void OpenLevelComplete(const LevelReward& reward) = 0;
    /// The challenges panel, in place of the top menu.
    virtual void OpenChallengesPanel() = 0;
    /// Closes the top menu.
    virtual void CloseTop() = 0;
};

}  // namespace exitlane
