#pragma once

#include "platform/handle.h"
#include "ui/menu.h"

namespace exitlane {

/// The screen of a prepared level, which stays open while the level is played: it starts play
/// (its start button then hides itself until the next scene load), restarts the level, and leads
/// to the settings and to the challenges panel.
class MainMenu : public Menu {
public:
    /// Configured buttons.
    el::Handle<el::Button> _settingButton;
    el::Handle<el::Button> _startButton;
    el::Handle<el::Button> _restartButton;
    el::Handle<el::Button> _challengesButton;

    el::Button* GetButton(std::string_view field) const override;

protected:
    void OnEnable() override;
    void Start() override;

private:
    void HandleStartButton();
    void HandleRestartButton();
    void HandleShowChallengesPanelButton();
};

}  // namespace exitlane
