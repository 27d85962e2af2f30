/*
 * Fills the level-complete screen: the inherited pay first, then the challenge line, which is
 * shown or hidden by the challenge number.
 */
#include "ui/menus/end_screen_menu.h"

#include <fmt/format.h>

#include "platform/game_object.h"
#include "platform/tween_animation.h"
#include "platform/ui_text.h"

namespace exitlane {

void EndScreenMenu::ChangeInfo(int coinCount, int coinXCount, int openChallengeNumber) {
    RewardMenu::ChangeInfo(coinCount, coinXCount);
    // Without the text configured, the pay is already shown and the announcement is skipped.
    if (!_challengeLevelOpen)
        return;
    el::GameObject& announcement = _challengeLevelOpen->gameObject();
    announcement.SetActive(openChallengeNumber != 0);
    if (openChallengeNumber == 0)
        return;
    _challengeLevelOpen->text = fmt::format("CHALLENGE OPEN #{0}", openChallengeNumber);
    if (auto* animation = announcement.GetComponent<el::TweenAnimation>())
        animation->Play();
}

}  // namespace exitlane
