#pragma once

#include "platform/handle.h"
#include "ui/menu.h"

namespace el {
class Text;
}

namespace exitlane {

/// What the level-complete and claim menus share: the coin pay shown as a base amount and a
/// multiplier, and two ways on, next and next after a rewarded advertisement (the reward paid a
/// second time). An ordinary level goes on to the next level; a challenge goes back to the
/// challenges panel.
class RewardMenu : public Menu {
public:
    /// Configured buttons and texts.
    el::Handle<el::Button> _nextStageButton;
    el::Handle<el::Button> _nextStageRwdButton;
    el::Handle<el::Text> _coinCount;
    el::Handle<el::Text> _coinXCount;

    el::Button* GetButton(std::string_view field) const override;

    /// Shows the base pay and its multiplier.
    void ChangeInfo(int coinCount, int coinXCount);

protected:
    void OnEnable() override;
    void Start() override;

private:
    void HandleNextStageButton();
    void HandleNextStageRwdButton();
};

}  // namespace exitlane
