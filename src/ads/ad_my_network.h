#pragma once

#include <functional>
#include <string>

namespace exitlane {

/// The callback of the whole advertising subsystem. Every callback may be absent; whoever invokes
/// one checks first.
using MyCallbackDelegate = std::function<void()>;

/// The network kinds the advertising subsystem knows; nothing selects by it.
enum class AdNetworkType {
    ADMOB = 1,
    APPODEAL = 2,
    UNITY = 3,
    MAX = 4,
};

/// What the ad manager asks of a network adapter.
class IAdMyNetwork {
public:
    virtual ~IAdMyNetwork() = default;

    /// True when a rewarded advertisement was started; `finishedCallback` then follows when the
    /// reward is earned and `canceledCallback` when it closes or cannot be displayed. False when
    /// none could be started, and neither callback follows.
    virtual bool ShowRewarded(MyCallbackDelegate finishedCallback,
                              MyCallbackDelegate canceledCallback) = 0;
    /// The same for a rewarded interstitial.
    virtual bool ShowRewardedInterstitialAd(MyCallbackDelegate finishedCallback,
                                            MyCallbackDelegate canceledCallback) = 0;
    /// True when an interstitial was started; `finishedCallback` then reports it on the screen,
    /// `canceledCallback` that it cannot be displayed. False when none could be started;
    /// `canceledCallback` may have been invoked already.
    virtual bool ShowInterstitial(MyCallbackDelegate finishedCallback,
                                  MyCallbackDelegate canceledCallback) = 0;
    /// True when the banner is shown.
    virtual bool ShowBanner() = 0;
    virtual void HideBanner() = 0;
    /// The adapter's name in analytics.
    virtual std::string GetName() const = 0;
    /// True when a full-screen advertisement is loaded.
    virtual bool IsReadyNetwork() const = 0;
};

}  // namespace exitlane
