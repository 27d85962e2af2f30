#pragma once

#include "platform/handle.h"
#include "ui/menu.h"

namespace el {
class Image;
class Text;
}  // namespace el

namespace exitlane {

/// A display for play: a progress bar, the current and the next stage number, a score and a
/// restart button. Nothing in the game's flow opens it or feeds it yet; it is ready for a scene
/// that wants it.
class GameplayMenu : public Menu {
public:
    /// Configured widgets.
    el::Handle<el::Image> _fillImage;
    el::Handle<el::Text> _currentStageText;
    el::Handle<el::Text> _nextStageText;
    el::Handle<el::Text> _scoreText;
    el::Handle<el::Button> _restartButton;

    el::Button* GetButton(std::string_view field) const override;

    void UpdateScoreText(int score);
    /// Shows the stored "stage" (1 when absent) and the stage after it.
    void UpdateProgressText();
    /// The progress bar's visible fraction.
    void UpdateProgressFill(float value);

protected:
    void OnEnable() override;
    void Start() override;

private:
    void HandleRestartButton();
};

}  // namespace exitlane
