#pragma once

#include <cstdint>
#include <string_view>

namespace exitlane {

/// The identity of a menu in the menu controller; `None` stands for no menu. A new type goes
/// before `Count` and gets its name in menu_type.cpp, which fails to compile without it.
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

/// The type's name as written above ("Main", "ChallengesPanel", ...).
std::string_view MenuTypeName(MenuType type);

/// The type of that name; `None` for a name that is not a menu type.
MenuType MenuTypeByName(std::string_view name);

}  // namespace exitlane
