/*
 * Connects the SDK's ad events to the callbacks handed in with each show request. Construction
 * passes on the player's consent and the SDK key and starts the SDK; its answer sets up
 * interstitials, rewarded ads and the banner, subscribing the handlers of each format before its
 * first load is requested. A show call parks its callbacks in member slots, and a later event
 * empties and runs the matching slot. A failed full-screen load goes to a delayed retry, while a
 * closed or undisplayable ad is replaced at once. Subscriptions are kept as undo actions for the
 * destructor.
 */
#include "ads/max_network.h"

#include <algorithm>
#include <utility>

#include "analytics/game_analytics.h"
#include "persistence/privacy_choice.h"
#include "platform/attribution.h"
#include "platform/build_config.h"
#include "platform/log.h"
#include "platform/main_thread.h"

namespace exitlane {

namespace {

constexpr el::Color kBannerBackground{104 / 255.0f, 106 / 255.0f, 100 / 255.0f, 230 / 255.0f};
// Caps the retry delay at 1 << 6 = 64 seconds.
constexpr int kMaxRetryExponent = 6;

std::string ErrorText(const char* what, el::AdErrorCode code) {
    return std::string(what) + std::string(el::AdErrorCodeName(code));
}

}  // namespace

MaxNetwork::MaxNetwork(const MaxUnits& units)
    : bannerId(units.bannerId),
      interstitialId(units.interstitialId),
      rewardedId(units.rewardedId),
      _sdk(el::Ads()) {
    Listen(_sdk.onInitialized, [this] { OnSdkInitialized(); });
    // Personalised advertisements only for a player who agreed, from the first load on.
    _sdk.SetHasUserConsent(PrivacyChoice::Agreed());
    // The handler holds a handle to the SDK instead of `this` and checks it, so a choice changed
    // after the SDK object is gone does nothing.
    _onPrivacyChoice =
        PrivacyChoice::OnChanged.Subscribe([sdk = el::Handle<el::AdSdk>(_sdk)](bool agreed) {
            if (sdk)
                sdk->SetHasUserConsent(agreed);
        });
    _sdk.SetSdkKey(units.sdkKey);
    // Comes last, so that the handler, the consent flag and the key are in place before the SDK
    // can answer.
    _sdk.Initialize();
}

// The SDK handlers capture a bare `this`, so they must be unsubscribed before the members go. The
// privacy token is released separately because it was not added through Listen.
MaxNetwork::~MaxNetwork() {
    PrivacyChoice::OnChanged.Unsubscribe(_onPrivacyChoice);
    for (auto& unsubscribe : _subscriptions)
        unsubscribe();
}

void MaxNetwork::Fire(MyCallbackDelegate& slot) {
    // The callback is moved out before it runs because it may start another show, which fills the
    // same slot; clearing the slot afterwards would erase the new callback.
    MyCallbackDelegate callback = std::move(slot);
    // A moved-from std::function has no guaranteed state, so the slot is emptied explicitly.
    slot = nullptr;
    if (callback)
        callback();
}

void MaxNetwork::OnSdkInitialized() {
    // std::exchange sets the flag and returns its old value: false on the first answer, true on
    // later ones. A second set-up would double the handlers, and one failed load would then count
    // as two.
    if (std::exchange(_sdkInitialized, true))
        return;  // the SDK answers every initialisation; the formats are set up once
    el::log::Info("MAX SDK Initialized");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
}

void MaxNetwork::InitializeInterstitialAds() {
    el::FullScreenAdEvents& events = _sdk.interstitial;
    using Id = const std::string&;
    using Info = const el::AdInfo&;
    Listen(events.onLoaded, [this](Id, Info) {
        el::log::Info("Interstitial loaded");
        // A successful load ends the run of failures, so the next failure waits 2 seconds again.
        interstitialRetryAttempt = 0;
    });
    Listen(events.onLoadFailed, [this](Id, el::AdErrorCode code) {
        RetryLater(interstitialRetryAttempt, interstitialId, false);
        el::log::Info(ErrorText("Interstitial failed to load with error code: ", code));
    });
    Listen(events.onDisplayFailed, [this](Id, el::AdErrorCode code, Info) {
        el::log::Info(ErrorText("Interstitial failed to display with error code: ", code));
        _sdk.LoadInterstitial(interstitialId);
        Fire(interstialAdFailedCallback);
    });
    // No callback fires here: the show was already reported as finished when the ad appeared on
    // the screen.
    Listen(events.onHidden, [this](Id, Info) {
        el::log::Info("Interstitial dismissed");
        _sdk.LoadInterstitial(interstitialId);
    });
    Listen(events.onRevenuePaid, [](Id, Info info) {
        el::log::Info("Interstitial revenue paid");
        TrackRevenue(info);
        // The same event is sent when a show is requested, with "True" or "False" and an empty
        // placement. This one marks a paid impression and names its placement.
        GameAnalytics::ShowAdInterstitial("true", "true", info.placement);
    });
    Listen(events.onDisplayed, [this](Id, Info) { Fire(interstialAdFinishedCallback); });
    _sdk.LoadInterstitial(interstitialId);
}

void MaxNetwork::InitializeRewardedAds() {
    el::RewardedAdEvents& events = _sdk.rewarded;
    using Id = const std::string&;
    using Info = const el::AdInfo&;
    Listen(events.onLoaded, [this](Id, Info) {
        el::log::Info("Rewarded ad loaded");
        rewardedRetryAttempt = 0;
    });
    Listen(events.onLoadFailed, [this](Id, el::AdErrorCode code) {
        RetryLater(rewardedRetryAttempt, rewardedId, true);
        el::log::Info(ErrorText("Rewarded ad failed to load with error code: ", code));
    });
    Listen(events.onDisplayFailed, [this](Id, el::AdErrorCode code, Info) {
        el::log::Info(ErrorText("Rewarded ad failed to display with error code: ", code));
        Fire(rewardedAdFailedCallback);
        _sdk.LoadRewarded(rewardedId);
    });
    Listen(events.onDisplayed, [](Id, Info) { el::log::Info("Rewarded ad displayed"); });
    Listen(events.onClicked, [](Id, Info) { el::log::Info("Rewarded ad clicked"); });
    Listen(events.onHidden, [this](Id, Info) {
        el::log::Info("Rewarded ad dismissed");
        // Earning the reward does not empty this slot, so the callback also runs when a rewarded
        // player closes the ad. Callers have to tell the two cases apart themselves.
        Fire(rewardedCanceledCallback);
        _sdk.LoadRewarded(rewardedId);
    });
    Listen(events.onReceivedReward, [this](Id, const el::AdReward&, Info) {
        el::log::Info("Rewarded ad received reward");
        Fire(rewardedAdFinishedCallback);
    });
    Listen(events.onRevenuePaid, [](Id, Info info) {
        el::log::Info("Rewarded ad revenue paid");
        TrackRevenue(info);
        GameAnalytics::ShowAdReward("true", "true", info.placement);
    });
    _sdk.LoadRewarded(rewardedId);
}

void MaxNetwork::InitializeBannerAds() {
    el::BannerAdEvents& events = _sdk.banner;
    using Id = const std::string&;
    using Info = const el::AdInfo&;
    Listen(events.onLoaded, [](Id, Info) { el::log::Info("Banner ad loaded"); });
    // A failed banner load is only logged; RetryLater handles just the two full-screen formats.
    Listen(events.onLoadFailed, [](Id, el::AdErrorCode code) {
        el::log::Info(ErrorText("Banner ad failed to load with error code: ", code));
    });
    Listen(events.onClicked, [](Id, Info) { el::log::Info("Banner ad clicked"); });
    Listen(events.onRevenuePaid, [](Id, Info info) {
        el::log::Info("Banner ad revenue paid");
        TrackRevenue(info);
    });
    _sdk.CreateBanner(bannerId);
    _sdk.SetBannerBackgroundColor(bannerId, kBannerBackground);
}

void MaxNetwork::RetryLater(int& attempt, const std::string& adUnitId, bool isRewarded) {
    ++attempt;
    // The first failure gives 1 << 1 = 2 seconds, the third 8, the sixth and later ones 64. The
    // cap also keeps the shift within the range of int while `attempt` goes on counting.
    double delay = static_cast<double>(1 << std::min(kMaxRetryExponent, attempt));
    // The adapter may be destroyed during the wait, so the task holds a handle and its own copy of
    // the unit id.
    el::Handle<MaxNetwork> self(this);
    el::PostToMainThread(
        [self, adUnitId, isRewarded] {
            if (!self)
                return;
            if (isRewarded)
                self->_sdk.LoadRewarded(adUnitId);
            else
                self->_sdk.LoadInterstitial(adUnitId);
        },
        delay);
}

void MaxNetwork::TrackRevenue(const el::AdInfo& info) {
    // Attribution is called directly, so agreement is checked here; the analytics events get the
    // same check in GameAnalytics.
    if (!PrivacyChoice::Agreed())
        return;
    el::Attribution().TrackAdRevenue({.source = "applovin_max_sdk",
                                      .revenue = info.revenue,
                                      .currency = "USD",
                                      .network = info.networkName,
                                      .adUnit = info.adUnitIdentifier,
                                      .placement = info.placement});
}

bool MaxNetwork::ShowInterstitial(MyCallbackDelegate finishedCallback,
                                  MyCallbackDelegate canceledCallback) {
    bool ready = _sdk.IsInterstitialReady(interstitialId);
    // Sent before the readiness test takes effect, so requests that find no ad are counted too.
    GameAnalytics::ShowAdInterstitial(ready ? "True" : "False", "", "");
    if (!ready) {
        if (canceledCallback)
            canceledCallback();
        return false;
    }
    // Both slots are filled before the SDK is asked to show, so an event raised during that call
    // finds them. Anything left from an earlier show is overwritten.
    interstialAdFinishedCallback = std::move(finishedCallback);
    interstialAdFailedCallback = std::move(canceledCallback);
    _sdk.ShowInterstitial(interstitialId);
    return true;
}

bool MaxNetwork::ShowRewarded(MyCallbackDelegate finishedCallback,
                              MyCallbackDelegate canceledCallback) {
    bool ready = _sdk.IsRewardedReady(rewardedId);
    GameAnalytics::ShowAdReward(ready ? "True" : "False", "", "");
    if (!ready)
        return false;
    rewardedAdFinishedCallback = std::move(finishedCallback);
    // Copied here and moved on the next line, because one callback serves both a failed display
    // and a close. Moving it first would leave nothing to copy.
    rewardedAdFailedCallback = canceledCallback;
    rewardedCanceledCallback = std::move(canceledCallback);
    _sdk.ShowRewarded(rewardedId);
    return true;
}

bool MaxNetwork::ShowRewardedInterstitialAd(MyCallbackDelegate, MyCallbackDelegate) {
    return true;
}

bool MaxNetwork::ShowBanner() {
    _sdk.ShowBanner(bannerId);
    return true;
}

void MaxNetwork::HideBanner() {
    _sdk.HideBanner(bannerId);
}

bool MaxNetwork::IsReadyNetwork() const {
    return _sdk.IsInterstitialReady(interstitialId) || _sdk.IsRewardedReady(rewardedId);
}

MaxUnits MaxNetwork::ConfiguredUnits() {
    const el::AdsConfig& ads = el::CurrentBuildConfig().ads;
    // The values are matched by position to the fields of MaxUnits. All four are strings, so the
    // compiler would not notice two swapped ids.
    return {ads.SdkKey, ads.BannerAdUnitId, ads.InterstitialAdUnitId, ads.RewardedAdUnitId};
}

}  // namespace exitlane
