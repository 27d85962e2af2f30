/*
 * Shows three switches and passes their presses to SoundController. Start loads the states from
 * preferences and draws the icons before binding the buttons. A press hands the matching state
 * member to the controller, then redraws that icon from the member; this class writes no
 * preference itself.
 */
#include "ui/menus/setting_menu.h"

#include "audio/sound_controller.h"
#include "platform/prefs.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "ui/menu_controller.h"

namespace exitlane {

el::Button* SettingMenu::GetButton(std::string_view field) const {
    return FindButton(field, {{"_backButton", _backButton},
                              {"_sfxButton", _sfxButton},
                              {"_musicButton", _musicButton},
                              {"_vibrationButton", _vibrationButton}});
}

void SettingMenu::OnEnable() {
    if (_backButton)
        _backButton->interactable = true;
}

void SettingMenu::Start() {
    SetButtonIconToggle();
    OnButtonPressed(_backButton.Get(), [this] { HandleBackButtonPressed(); });
    OnButtonPressed(_sfxButton.Get(), [this] { HandleSFXButton(); });
    OnButtonPressed(_musicButton.Get(), [this] { HandleMusicButton(); });
    OnButtonPressed(_vibrationButton.Get(), [this] { HandleVibrationButton(); });
}

void SettingMenu::SetButtonIconToggle() {
    el::PreferenceStore& prefs = el::Prefs();
    // The stored value is inverted: a missing key reads 0, giving true and the on icon, while a
    // stored 1 gives false and the off icon.
    _musicState = prefs.GetInt("musicState", 0) == 0;
    _sfxState = prefs.GetInt("sfxState", 0) == 0;
    _vibrationState = prefs.GetInt("vibrationState", 0) == 0;
    ToggleIconSFX();
    ToggleIconMusic();
    ToggleIconVibration();
}

void SettingMenu::ShowIcon(el::Image* image, bool state) const {
    // Both pictures must be configured; with just one, the image keeps the picture it had.
    if (image && !_iconTrue.empty() && !_iconFalse.empty())
        image->picture = state ? _iconTrue : _iconFalse;
}

void SettingMenu::ToggleIconSFX() {
    ShowIcon(_sfxImage.Get(), _sfxState);
}

void SettingMenu::ToggleIconMusic() {
    ShowIcon(_MusicImage.Get(), _musicState);
}

void SettingMenu::ToggleIconVibration() {
    ShowIcon(_vibrationImage.Get(), _vibrationState);
}

void SettingMenu::HandleBackButtonPressed() {
    // Turned off at once so that a second press cannot call CloseMenu again before OnEnable turns
    // it back on.
    _backButton->interactable = false;
    if (MenuController* menu = MenuController::Instance())
        menu->CloseMenu();
}

void SettingMenu::HandleSFXButton() {
    if (SoundController* sound = SoundController::Instance())
        sound->ToggleFX(_sfxState);
    // Comes after the call, so the icon shows the member as the controller left it.
    ToggleIconSFX();
}

void SettingMenu::HandleMusicButton() {
    if (SoundController* sound = SoundController::Instance())
        sound->ToggleMusic(_musicState);
    ToggleIconMusic();
}

void SettingMenu::HandleVibrationButton() {
    if (SoundController* sound = SoundController::Instance())
        sound->ToggleVibration(_vibrationState);
    ToggleIconVibration();
}

}  // namespace exitlane
