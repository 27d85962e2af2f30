#pragma once

#include "platform/handle.h"
#include "ui/menu.h"

namespace el {
class Text;
}

namespace exitlane {

/// The screen of a prepared level, which stays open while the level is played: it starts play
/// (its start button then hides itself until the next scene load), restarts the level, and leads
/// to the settings and to the challenges panel. Its hint button asks for a hint and carries the
/// hint's price.
class MainMenu : public Menu {
public:
    /// Configured buttons.
    el::Handle<el::Button> _settingButton;
    el::Handle<el::Button> _startButton;
    el::Handle<el::Button> _restartButton;
    el::Handle<el::Button> _challengesButton;
    el::Handle<el::Button> _hintButton;
    /// The price on the hint button.
    el::Handle<el::Text> _hintPriceText;

    el::Button* GetButton(std::string_view field) const override;

protected:
    void OnEnable() override;
    void Start() override;

private:
    void HandleStartButton();
    void HandleRestartButton();
    void HandleShowChallengesPanelButton();
    void HandleHintButton();
};

}  // namespace exitlane
