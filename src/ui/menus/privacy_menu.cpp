/*
 * Writes the privacy answer in force on the screen and keeps that line current while the menu is
 * enabled. Enabling shows the answer once and subscribes to changes, and disabling drops that
 * subscription. The buttons are wired in Start; two of them act through the menu controller and do
 * nothing when there is none.
 */
#include "ui/menus/privacy_menu.h"

#include "persistence/privacy_choice.h"
#include "platform/shell.h"
#include "platform/ui_button.h"
#include "platform/ui_text.h"
#include "ui/menu_controller.h"

namespace exitlane {

el::Button* PrivacyMenu::GetButton(std::string_view field) const {
    return FindButton(field, {{"_changeButton", _changeButton},
                              {"_policyButton", _policyButton},
                              {"_backButton", _backButton}});
}

void PrivacyMenu::OnEnable() {
    ShowStatus(PrivacyChoice::Agreed());
    // The callback holds a handle, not a bare this, so it can test that the menu still exists
    // before writing.
    el::Handle<PrivacyMenu> self(this);
    _onChanged = PrivacyChoice::OnChanged.Subscribe([self](bool agreed) {
        if (self)
            self->ShowStatus(agreed);
    });
}

void PrivacyMenu::OnDisable() {
    PrivacyChoice::OnChanged.Unsubscribe(_onChanged);
}

void PrivacyMenu::Start() {
    OnButtonPressed(_changeButton.Get(), [] {
        if (MenuController* menu = MenuController::Instance())
            menu->OpenMenu(MenuType::Consent);
    });
    // The address is read at each press, not when the button is wired.
    OnButtonPressed(_policyButton.Get(), [this] { el::Shell().OpenUrl(_policyUrl); });
    OnButtonPressed(_backButton.Get(), [] {
        if (MenuController* menu = MenuController::Instance())
            menu->CloseMenu();
    });
}

void PrivacyMenu::ShowStatus(bool agreed) {
    if (el::Text* text = _statusText.Get())
        text->text = agreed ? "Analytics and personalised ads: ON"
                            : "Analytics and personalised ads: OFF\nNothing is recorded";
}

}  // namespace exitlane
