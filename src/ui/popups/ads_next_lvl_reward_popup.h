#pragma once

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/routine.h"

namespace el {
class Text;
}

namespace exitlane {

/// A popup that announces an advertisement with a countdown: each time it is shown it counts
/// from 4 down to 0 in steps of one second of game time ("Your Ad Begin In 4", ...). It only
/// animates its text; showing the advertisement is someone else's business.
class AdsNextLvlRewardPopup : public el::Component {
public:
    /// The countdown text; configured.
    el::Handle<el::Text> textTimer;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    el::Routine StartRewardAdTimer();
    void ShowTime(int t);
};

}  // namespace exitlane
