/*
 * Runs a text countdown while the popup is enabled; disabling stops it and enabling starts again
 * from the top.
 */
#include "ui/popups/ads_next_lvl_reward_popup.h"

#include <fmt/format.h>

#include "platform/ui_text.h"

namespace exitlane {

namespace {
constexpr const char* kPrefix = "Your Ad Begin In";
constexpr int kCountFrom = 4;
}  // namespace

void AdsNextLvlRewardPopup::OnEnable() {
    StartCoroutine(StartRewardAdTimer());
}

void AdsNextLvlRewardPopup::OnDisable() {
    StopAllCoroutines();
}

el::Routine AdsNextLvlRewardPopup::StartRewardAdTimer() {
    int t = kCountFrom;
    ShowTime(t);
    for (;;) {
        co_await el::Wait{1};
        // Tested after the wait, so 0 stays up a full second: 4, 3, 2, 1, 0 takes five waits.
        if (t <= 0)
            co_return;
        --t;
        ShowTime(t);
    }
}

void AdsNextLvlRewardPopup::ShowTime(int t) {
    if (textTimer)
        textTimer->text = kPrefix + fmt::format(" {0}", t);
}

}  // namespace exitlane
