#pragma once

#include <string>

#include "platform/handle.h"
#include "ui/menu.h"

namespace el {
class Image;
}

namespace exitlane {

/// The settings: three switches (sound effects, music, vibration) with on and off icons, and a
/// back button. The switches are the sound controller's; each press stores the switch under its
/// preference key ("sfxState", "musicState", "vibrationState": 0 on, 1 off). The icons are read
/// from those keys on the menu's first frame after a scene load, an absent key counting as on.
class SettingMenu : public Menu {
public:
    /// Configured buttons.
    el::Handle<el::Button> _backButton;
    el::Handle<el::Button> _sfxButton;
    el::Handle<el::Button> _musicButton;
    el::Handle<el::Button> _vibrationButton;
    /// Configured icons of the three switches.
    el::Handle<el::Image> _sfxImage;
    el::Handle<el::Image> _MusicImage;
    el::Handle<el::Image> _vibrationImage;
    /// Pictures shown for a switch that is on and one that is off; configured, empty when not set.
    std::string _iconTrue;
    std::string _iconFalse;

    el::Button* GetButton(std::string_view field) const override;
    /// The switches as shown.
    bool sfxState() const { return _sfxState; }
    bool musicState() const { return _musicState; }
    bool vibrationState() const { return _vibrationState; }

protected:
    void OnEnable() override;
    void Start() override;

private:
    void SetButtonIconToggle();
    void ToggleIconSFX();
    void ToggleIconMusic();
    void ToggleIconVibration();
    void ShowIcon(el::Image* image, bool state) const;
    void HandleBackButtonPressed();
    void HandleSFXButton();
    void HandleMusicButton();
    void HandleVibrationButton();

    bool _sfxState = false;
    bool _musicState = false;
    bool _vibrationState = false;
};

}  // namespace exitlane
