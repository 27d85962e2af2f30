#pragma once

#include <string>

#include "platform/handle.h"
#include "ui/menu.h"

namespace el {
class Text;
}

namespace exitlane {

/// The loss screen, over the main menu or the challenge start menu: restart the level (not
/// offered in a challenge), play on with refilled lives after a rewarded advertisement, or go
/// home (the level prepared again, or the challenges panel).
class GameOverMenu : public Menu {
public:
    /// Configured texts, written by no one.
    el::Handle<el::Text> _scoreText;
    el::Handle<el::Text> _bestScoreText;
    /// Configured buttons.
    el::Handle<el::Button> _restartButton;
    el::Handle<el::Button> _skipButton;
    el::Handle<el::Button> _homeButton;
    /// The line under the heart, and what it says when lives ran out or when a runner's figure
    /// has run into something.
    el::Handle<el::Text> _messageText;
    std::string _livesMessage;
    std::string _runnerMessage;

    el::Button* GetButton(std::string_view field) const override;

    /// Shows the restart button in an ordinary level and hides it in a challenge, and says why
    /// the level was lost.
    void UpdateGameLogic();

protected:
    void OnEnable() override;
    void Start() override;

private:
    void HandleRestartButton();
    void HandleSkipButton();
    void HandleHomeButton();
};

}  // namespace exitlane
