#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/ad_my_network.h"
#include "platform/ad_sdk.h"
#include "platform/event.h"
#include "platform/handle.h"

namespace exitlane {

/// What the mediation adapter is built with: the SDK key and the three ad-unit ids, from the build
/// configuration.
struct MaxUnits {
    std::string sdkKey;
    std::string bannerId;
    std::string interstitialId;
    std::string rewardedId;
};

/// The adapter through which the ad manager reaches the ad-mediation SDK. It initialises the SDK,
/// keeps one interstitial and one rewarded advertisement loaded (reloading after every show and
/// retrying failed loads after 2, 4, 8, 16, 32, then 64 seconds without blocking), creates the
/// banner, turns the SDK's events into the manager's callbacks, and reports shows and paid revenue
/// to analytics and revenue to attribution. It tells the SDK whether the player agreed to
/// personalised advertisements, at start and at every change of mind. Each callback slot holds one
/// callback and is emptied when it fires, so it fires at most once per show.
class MaxNetwork : public IAdMyNetwork, public el::Object {
public:
    explicit MaxNetwork(const MaxUnits& units);
    ~MaxNetwork() override;
    MaxNetwork(const MaxNetwork&) = delete;
    MaxNetwork& operator=(const MaxNetwork&) = delete;

    /// The units of the build configuration.
    static MaxUnits ConfiguredUnits();

    bool ShowRewarded(MyCallbackDelegate finishedCallback,
                      MyCallbackDelegate canceledCallback) override;
    /// Answers true and shows nothing: the adapter has no rewarded-interstitial unit.
    bool ShowRewardedInterstitialAd(MyCallbackDelegate finishedCallback,
                                    MyCallbackDelegate canceledCallback) override;
    bool ShowInterstitial(MyCallbackDelegate finishedCallback,
                          MyCallbackDelegate canceledCallback) override;
    bool ShowBanner() override;
    void HideBanner() override;
    std::string GetName() const override { return "MAX"; }
    /// An interstitial is ready, else whether a rewarded advertisement is.
    bool IsReadyNetwork() const override;

    const std::string bannerId;
    const std::string interstitialId;
    const std::string rewardedId;
    /// Consecutive failed loads of each format.
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;

private:
    template <class... Args, class Handler>
    void Listen(el::Event<Args...>& event, Handler handler) {
        int token = event.Subscribe(std::move(handler));
        _subscriptions.push_back([sdk = el::Handle<el::AdSdk>(_sdk), &event, token] {
            if (sdk)
                event.Unsubscribe(token);
        });
    }
    void OnSdkInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    /// Asks for a new load of `adUnitId` after the delay of the `attempt`-th consecutive failure.
    void RetryLater(int& attempt, const std::string& adUnitId, bool isRewarded);
    static void TrackRevenue(const el::AdInfo& info);
    /// Invokes the callback in `slot`, if any, after emptying the slot.
    static void Fire(MyCallbackDelegate& slot);

    el::AdSdk& _sdk;
    bool _sdkInitialized = false;
    std::vector<std::function<void()>> _subscriptions;
    int _onPrivacyChoice = 0;
    MyCallbackDelegate rewardedAdFinishedCallback;
    MyCallbackDelegate rewardedAdFailedCallback;
    MyCallbackDelegate rewardedCanceledCallback;
    MyCallbackDelegate interstialAdFinishedCallback;
    MyCallbackDelegate interstialAdFailedCallback;
};

}  // namespace exitlane
