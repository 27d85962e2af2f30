#pragma once

#include <string_view>

#include "ads/ad_my_network.h"

namespace exitlane {

/// A second network adapter, inert: it loads and shows nothing and answers every request as if no
/// advertisement were available. The ad manager never builds it.
class UnityAdsNetwork : public IAdMyNetwork {
public:
    /// `gameId` identifies the game to the network; it is not kept.
    explicit UnityAdsNetwork(std::string_view gameId);

    bool ShowRewarded(MyCallbackDelegate, MyCallbackDelegate) override { return false; }
    /// Logs that the format is not supported.
    bool ShowRewardedInterstitialAd(MyCallbackDelegate, MyCallbackDelegate) override;
    bool ShowInterstitial(MyCallbackDelegate, MyCallbackDelegate) override { return false; }
    bool ShowBanner() override { return false; }
    void HideBanner() override {}
    std::string GetName() const override { return "UnityAds"; }
    bool IsReadyNetwork() const override { return false; }

    bool HasUnityRewardedVideo() const { return false; }
    /// Empties the three callback slots.
    void ClearUnityCallbacks();

private:
    MyCallbackDelegate rewardedVideoFinishedCallback;
    MyCallbackDelegate rewardedVideoFailedCallback;
    MyCallbackDelegate rewardedVideoSkippedCallback;
};

}  // namespace exitlane
