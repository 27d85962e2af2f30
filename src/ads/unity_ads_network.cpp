/*
 * Implements what the inert adapter does not answer inline: it refuses rewarded interstitials with
 * a log line and empties the callback slots.
 */
#include "ads/unity_ads_network.h"

#include "platform/log.h"

namespace exitlane {

UnityAdsNetwork::UnityAdsNetwork(std::string_view) {}

bool UnityAdsNetwork::ShowRewardedInterstitialAd(MyCallbackDelegate, MyCallbackDelegate) {
    el::log::Info("This type ad not supported");
    return false;
}

void UnityAdsNetwork::ClearUnityCallbacks() {
    rewardedVideoFinishedCallback = nullptr;
    rewardedVideoFailedCallback = nullptr;
    rewardedVideoSkippedCallback = nullptr;
}

}  // namespace exitlane
