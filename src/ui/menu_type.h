#pragma once

#include <cstdint>
#include <string_view>

namespace exitlane {

/// The identity of a menu in the menu controller; `None` stands for no menu. A new type goes
/// before `Count` and gets its row in menu_type.cpp (its name and what the back key does on it),
/// which fails to compile without it.
enum class MenuType : std::int32_t {
    None = 0,
    Main = 1,
    Credit = 2,
    Gameplay = 3,
    Exit = 4,
    CompleteStageMenu = 5,
    GameOver = 6,
    Pause = 7,
    Setting = 8,
    ReviveMenu = 9,
    ChallengesPanel = 10,
    ChallengeGameMenu = 11,
    ClaimPanelMenu = 12,
    /// The agreement card on analytics and personalised advertisements.
    Consent = 13,
    /// The privacy screen of the settings.
    Privacy = 14,
    /// The progress code, shown and copied.
    SaveCode = 15,
    /// A progress code read from the clipboard in place of the progress.
    EnterCode = 16,
    /// How many types there are; not a menu.
    Count,
};

/// What the device's back key (Escape on the desktop) does while a menu is on top.
enum class BackKey {
    Ignored,      ///< nothing: the menu has its own way out, or the player must choose
    Closes,       ///< closes the menu
    AsksToLeave,  ///< opens the question whether to leave the game
};

/// What the back key does on a menu of `type`.
BackKey BackKeyOf(MenuType type);

/// The type's name as written above ("Main", "ChallengesPanel", ...).
std::string_view MenuTypeName(MenuType type);

/// The type of that name; `None` for a name that is not a menu type.
MenuType MenuTypeByName(std::string_view name);

}  // namespace exitlane
