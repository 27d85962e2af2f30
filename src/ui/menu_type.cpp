/*
 * Translates between menu types and their names through one table, searched from the front in both
 * directions.
 */
#include "ui/menu_type.h"

#include <array>
#include <utility>

namespace exitlane {

namespace {

// A new MenuType needs a row here and a larger array size; without the row its name reads as
// "None".
constexpr std::array<std::pair<MenuType, std::string_view>, 13> kNames{{
    {MenuType::None, "None"},
    {MenuType::Main, "Main"},
    {MenuType::Credit, "Credit"},
    {MenuType::Gameplay, "Gameplay"},
    {MenuType::Exit, "Exit"},
    {MenuType::CompleteStageMenu, "CompleteStageMenu"},
    {MenuType::GameOver, "GameOver"},
    {MenuType::Pause, "Pause"},
    {MenuType::Setting, "Setting"},
    {MenuType::ReviveMenu, "ReviveMenu"},
    {MenuType::ChallengesPanel, "ChallengesPanel"},
    {MenuType::ChallengeGameMenu, "ChallengeGameMenu"},
    {MenuType::ClaimPanelMenu, "ClaimPanelMenu"},
}};

}  // namespace

std::string_view MenuTypeName(MenuType type) {
    for (const auto& [value, name] : kNames)
        if (value == type)
            return name;
    return "None";
}

MenuType MenuTypeByName(std::string_view name) {
    for (const auto& [value, typeName] : kNames)
        if (typeName == name)
            return value;
    // The comparison is exact: "Main" is found, while "main" ends here.
    return MenuType::None;
}

}  // namespace exitlane
