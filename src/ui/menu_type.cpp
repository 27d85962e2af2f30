#include "ui/menu_type.h"

#include <cstddef>
#include <iterator>
#include <utility>

namespace exitlane {

namespace {

/// Every type with its name.
constexpr std::pair<MenuType, std::string_view> kNames[] = {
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
    {MenuType::Consent, "Consent"},
    {MenuType::Privacy, "Privacy"},
    {MenuType::SaveCode, "SaveCode"},
    {MenuType::EnterCode, "EnterCode"},
};

static_assert(std::size(kNames) == static_cast<std::size_t>(MenuType::Count),
              "every menu type needs its row in kNames");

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
    return MenuType::None;
}

}  // namespace exitlane
