/*
 * Keeps one table of menu types and answers three questions from it: a type's back key action, its
 * name, and the type behind a name. Each lookup scans the rows and has its own fallback when none
 * matches.
 */
#include "ui/menu_type.h"

#include <cstddef>
#include <iterator>

namespace exitlane {

namespace {

/// Every type with its name and what the back key does on it.
struct TypeRow {
    MenuType type;
    // Views a string literal, so the view MenuTypeName returns stays valid for the whole run.
    std::string_view name;
    BackKey back;
};

constexpr TypeRow kTypes[] = {
    {MenuType::None, "None", BackKey::Ignored},
    {MenuType::Main, "Main", BackKey::AsksToLeave},
    {MenuType::Credit, "Credit", BackKey::Closes},
    {MenuType::Gameplay, "Gameplay", BackKey::Ignored},
    {MenuType::Exit, "Exit", BackKey::Closes},
    {MenuType::CompleteStageMenu, "CompleteStageMenu", BackKey::Ignored},
    {MenuType::GameOver, "GameOver", BackKey::Ignored},
    {MenuType::Pause, "Pause", BackKey::Ignored},
    {MenuType::Setting, "Setting", BackKey::Ignored},
    {MenuType::ReviveMenu, "ReviveMenu", BackKey::Ignored},
    {MenuType::ChallengesPanel, "ChallengesPanel", BackKey::Ignored},
    {MenuType::ChallengeGameMenu, "ChallengeGameMenu", BackKey::Ignored},
    {MenuType::ClaimPanelMenu, "ClaimPanelMenu", BackKey::Ignored},
    {MenuType::Consent, "Consent", BackKey::Ignored},
    {MenuType::Privacy, "Privacy", BackKey::Closes},
    {MenuType::SaveCode, "SaveCode", BackKey::Closes},
    {MenuType::EnterCode, "EnterCode", BackKey::Closes},
};

// Works because the enumerators run from 0 without gaps: EnterCode = 16 makes Count 17, the number
// of rows. It compares counts only.
static_assert(std::size(kTypes) == static_cast<std::size_t>(MenuType::Count),
              "every menu type needs its row in kTypes");

}  // namespace

BackKey BackKeyOf(MenuType type) {
    for (const TypeRow& row : kTypes)
        if (row.type == type)
            return row.back;
    return BackKey::Ignored;
}

std::string_view MenuTypeName(MenuType type) {
    for (const TypeRow& row : kTypes)
        if (row.type == type)
            return row.name;
    return "None";
}

MenuType MenuTypeByName(std::string_view name) {
    for (const TypeRow& row : kTypes)
        if (row.name == name)
            return row.type;
    // The match is exact, case included: "main" gives None.
    return MenuType::None;
}

}  // namespace exitlane
