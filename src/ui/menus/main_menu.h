#pragma once

#include <string>

#include "platform/handle.h"
#include "ui/menu.h"

namespace el {
class Text;
}

namespace exitlane {

/// The screen of a prepared level, which stays open while the level is played: it starts play
/// (its start button then hides itself until the next scene load), restarts the level, and leads
/// to the settings and to the challenges panel. Its hint button asks for a hint and carries the
/// hint's price. On a runner level, which has no cars to hint at, the hint button hides and the
/// tip says how to run.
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
    /// Shown instead of the price while the coins do not reach it: a hint then costs an
    /// advertisement.
    el::Handle<el::GameObject> _hintVideoMark;
    /// The tip above the start button, and what it says on a runner level.
    el::Handle<el::Text> _startTipText;
    std::string _runnerTip;

    el::Button* GetButton(std::string_view field) const override;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    /// Whether the level on show is a runner level, and the tip for a parking lot.
    bool _showingRunner = false;
    /// The scene's structure version when it was last searched; never 0 once this menu is in it.
    unsigned _sceneLookedAt = 0;
    std::string _lotTip;

    void HandleStartButton();
    void HandleRestartButton();
    void HandleShowChallengesPanelButton();
    void HandleHintButton();
};

}  // namespace exitlane
