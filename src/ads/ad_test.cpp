/*
 * Draws the three test buttons on each GUI pass and forwards a press to the ad manager, handing it
 * shared callbacks that only write to the log.
 */
#include "ads/ad_test.h"

#include "ads/ad_manager.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace exitlane {

namespace {

/// The four logging callbacks, made on first use and shared by every panel for the run.
struct LoggingCallbacks {
    MyCallbackDelegate fullFinished = [] { el::log::Info("full - onFinished"); };
    MyCallbackDelegate fullCanceled = [] { el::log::Info("full - on Canceled"); };
    MyCallbackDelegate rewardFinished = [] { el::log::Info("reward - onFinished"); };
    MyCallbackDelegate rewardCanceled = [] { el::log::Info("reward - on Canceled"); };
};

const LoggingCallbacks& Callbacks() {
    static const LoggingCallbacks callbacks;
    return callbacks;
}

}  // namespace

void AdTest::OnGUI() {
    // The 100 pixels are the two side margins of 50: a screen 1080 wide gives buttons 980 wide.
    float width = static_cast<float>(scene().input().screenWidth() - 100);
    AdManager* ads = AdManager::Instance();
    // Button comes first in the condition, so it is drawn even while there is no manager.
    if (el::gui::Button({50, 50, width, 200}, "Banner") && ads)
        ads->ShowBanner();
    if (el::gui::Button({50, 250, width, 200}, "Full") && ads)
        ads->ShowInterstitial(Callbacks().fullFinished, Callbacks().fullCanceled);
    // The empty third callback means a rewarded advertisement that cannot start logs nothing here.
    if (el::gui::Button({50, 500, width, 200}, "FulRewarded") && ads)
        ads->ShowRewarded(Callbacks().rewardFinished, Callbacks().rewardCanceled, nullptr);
}

}  // namespace exitlane
