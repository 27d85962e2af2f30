#pragma once

#include "platform/handle.h"
#include "ui/menu.h"

namespace exitlane {

/// The screen of a prepared challenge, in place of the main menu, and open while the challenge
/// is played: it starts play (its start button then hides itself), opens the settings, and goes
/// back to the ordinary level.
class ChallengeGameMenu : public Menu {
public:
    /// Configured buttons.
    el::Handle<el::Button> _settingButton;
    el::Handle<el::Button> _startButton;
    el::Handle<el::Button> _backButton;

    el::Button* GetButton(std::string_view field) const override;

protected:
    void Start() override;

private:
    void HandleStartButton();
    void HandleBackButton();
};

}  // namespace exitlane
