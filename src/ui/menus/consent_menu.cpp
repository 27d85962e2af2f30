/*
 * Runs the agreement card in two steps. The age step either records an under-13 answer at once or
 * moves on to the choice step, whose buttons record agreement or refusal; both paths end in
 * Answer, which stores the result and closes the card.
 */
#include "ui/menus/consent_menu.h"

#include <utility>

#include "persistence/privacy_choice.h"
#include "platform/game_object.h"
#include "platform/shell.h"
#include "platform/ui_button.h"
#include "ui/menu_controller.h"

namespace exitlane {

el::Button* ConsentMenu::GetButton(std::string_view field) const {
    return FindButton(field, {{"_under13Button", _under13Button},
                              {"_over13Button", _over13Button},
                              {"_agreeButton", _agreeButton},
                              {"_declineButton", _declineButton},
                              {"_policyButton", _policyButton}});
}

void ConsentMenu::OnEnable() {
    // Without this reset, a card shown again after an answer would ignore every further one and
    // could not be closed.
    _answered = false;
    ShowStep(true);
}

void ConsentMenu::Start() {
    OnButtonPressed(_under13Button.Get(), [this] { Answer(false, false); });
    OnButtonPressed(_over13Button.Get(), [this] { ShowStep(false); });
    OnButtonPressed(_agreeButton.Get(), [this] { Answer(true, true); });
    OnButtonPressed(_declineButton.Get(), [this] { Answer(true, false); });
    OnButtonPressed(_policyButton.Get(), [this] { el::Shell().OpenUrl(_policyUrl); });
}

void ConsentMenu::ShowStep(bool askAge) {
    if (el::GameObject* age = _agePanel.Get())
        age->SetActive(askAge);
    if (el::GameObject* choice = _choicePanel.Get())
        choice->SetActive(!askAge);
}

void ConsentMenu::Answer(bool over13, bool agreed) {
    // The exchange returns the old flag while setting it, so only the first press passes. A second
    // CloseMenu could otherwise close the menu underneath.
    if (std::exchange(_answered, true))
        return;
    PrivacyChoice::Record(over13 ? PrivacyChoice::AgeBand::Over13 : PrivacyChoice::AgeBand::Under13,
                          agreed);
    if (MenuController* menu = MenuController::Instance())
        menu->CloseMenu();
}

}  // namespace exitlane
