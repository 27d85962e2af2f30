/*
 * Passes requests for banner, interstitial, rewarded and exit ads to one network object, which
 * Start creates; until then the show methods take their no-network paths. The network's answer
 * says whether it took the request, and its callbacks later bring the outcome. Ordinary
 * interstitials are also held back by a game-clock deadline, nextAdTime. A pause leaves its moment
 * in the preferences, and the return measures the absence from it and may ask for an interstitial.
 */
#include "ads/ad_manager.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "ads/max_network.h"
#include "analytics/firebase_init.h"
#include "analytics/game_analytics.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace exitlane {

namespace {

constexpr std::string_view kPauseTimeKey = "app_pause_time";
constexpr std::string_view kGodModeText = "Я не показываю рекламу БОГУ";

// Callbacks are optional: ComeBack, for one, passes null for both.
void Invoke(const MyCallbackDelegate& callback) {
    if (callback)
        callback();
}

}  // namespace

float AdManager::GameClock() const {
    return static_cast<float>(scene().time().time());
}

// The interval is read afresh on each call, so a changed setting counts from the next update. At
// clock 100 with an interval of 30 the deadline is 130, and a request at exactly 130 already
// passes.
void AdManager::UpdateNextAdTime() {
    nextAdTime = GameClock() + static_cast<float>(FirebaseInit::GetShowInterestialAdsInterval());
}

// Wraps a callback so that the given showing flag drops before the callback runs, which lets the
// callback ask for another ad. The handle covers a manager destroyed while the ad is up: the flag
// is then left alone, but the callback still runs.
MyCallbackDelegate AdManager::Clearing(bool AdManager::*flag, MyCallbackDelegate callback) {
    el::Handle<AdManager> self(this);
    return [self, flag, callback] {
        if (AdManager* manager = self.Get())
            manager->*flag = false;
        Invoke(callback);
    };
}

void AdManager::Start() {
    if (Instance() != this)
        return;  // a fresh scene's copy, removed by the manager that survived the load
    // The first interstitial too has to wait a full interval from here.
    UpdateNextAdTime();
    adNetwork = std::make_unique<MaxNetwork>(MaxNetwork::ConfiguredUnits());
}

bool AdManager::IsReadyAnyNetwork() const {
    return adNetwork && adNetwork->IsReadyNetwork();
}

void AdManager::ShowBanner() {
    if (isGodMode) {
        el::log::Warning(kGodModeText);
        return;
    }
    if (adNetwork && adNetwork->ShowBanner())
        GameAnalytics::OnAdStart(adNetwork->GetName(), "banner");
}

void AdManager::HideBanner() {
    if (adNetwork)
        adNetwork->HideBanner();
}

void AdManager::ShowInterstitial(MyCallbackDelegate finishedCallback,
                                 MyCallbackDelegate canceledCallback) {
    if (AdsShowing()) {
        el::log::Error("Ads already running");
        return Invoke(canceledCallback);
    }
    if (nextAdTime > GameClock()) {
        el::log::Warning("No time to watch ads: {0}", nextAdTime);
        return Invoke(canceledCallback);
    }
    if (!adNetwork)
        return Invoke(canceledCallback);
    std::string name = adNetwork->GetName();
    // Raised before the call because the wrapped callbacks lower it: raised afterwards, it would
    // stay up if the network called back before returning.
    _interstialIsShowing = true;
    if (adNetwork->ShowInterstitial(Clearing(&AdManager::_interstialIsShowing, finishedCallback),
                                    Clearing(&AdManager::_interstialIsShowing, canceledCallback))) {
        // The wait runs from the moment the network takes the ad, not from its end; a refusal
        // leaves the deadline as it was.
        UpdateNextAdTime();
        GameAnalytics::OnAdStart(name, "interstitial");
    } else {
        _interstialIsShowing = false;
    }
}

// An ad already running counts as cancelled, while a missing network or a refusal goes to the
// problem callback. The interstitial deadline is neither checked nor moved.
void AdManager::ShowRewarded(MyCallbackDelegate rewardedFinishedCallback,
                             MyCallbackDelegate rewardedCanceledCallback,
                             MyCallbackDelegate rewardedProblemDelegate) {
    if (AdsShowing()) {
        el::log::Error("Ads already running");
        return Invoke(rewardedCanceledCallback);
    }
    if (!adNetwork)
        return Invoke(rewardedProblemDelegate);
    std::string name = adNetwork->GetName();
    _rewardedIsShowing = true;
    if (adNetwork->ShowRewarded(
            Clearing(&AdManager::_rewardedIsShowing, rewardedFinishedCallback),
            Clearing(&AdManager::_rewardedIsShowing, rewardedCanceledCallback))) {
        GameAnalytics::OnAdStart(name, "rewarded");
    } else {
        // Lowered first, so that the problem callback may request another ad.
        _rewardedIsShowing = false;
        Invoke(rewardedProblemDelegate);
    }
}

void AdManager::ShowRewardedWithInterstitial(MyCallbackDelegate rewardedFinishedCallback,
                                             MyCallbackDelegate rewardedCanceledCallback,
                                             MyCallbackDelegate rewardedProblemDelegate) {
    if (!adNetwork)
        return Invoke(rewardedProblemDelegate);
    std::string name = adNetwork->GetName();
    if (adNetwork->ShowRewardedInterstitialAd(
            [rewardedFinishedCallback] { Invoke(rewardedFinishedCallback); },
            [rewardedCanceledCallback] { Invoke(rewardedCanceledCallback); }))
        GameAnalytics::OnAdStart(name, "rewarded_interstitial");
    else
        Invoke(rewardedProblemDelegate);
}

// Quits at once unless an exit ad is wanted, possible and not yet taken by the network; otherwise
// quitting waits for the ad's finished callback. A second call after that quits directly.
void AdManager::ShowBeforeExit() {
    el::Application& application = scene().application();
    if (isGodMode) {
        el::log::Warning(kGodModeText);
        return application.Quit();
    }
    if (adBeforeExitShowed || !showAdOnExit || !adNetwork)
        return application.Quit();
    el::Handle<AdManager> self(this);
    auto exit = [self] {
        if (!self)
            return;
        if (self->adNetwork)
            GameAnalytics::OnAdStart(self->adNetwork->GetName(), "exit");
        self->scene().application().Quit();
    };
    if (adNetwork->ShowInterstitial(exit, nullptr))
        adBeforeExitShowed = true;
    else
        application.Quit();
}

void AdManager::OnApplicationPause(bool paused) {
    if (!showAdUserComesBack)
        return;
    if (!paused)
        return ComeBack();
    std::int64_t stored = el::EncodeLocalDateTime(el::LocalClock().UtcNow());
    el::Prefs().SetString(kPauseTimeKey, std::to_string(stored));
    el::log::Warning("Is Pause");
}

void AdManager::ComeBack() {
    if (AdsShowing() || !el::Prefs().HasKey(kPauseTimeKey))
        return;
    std::string text = el::Prefs().GetString(kPauseTimeKey);
    std::int64_t stored = 0;
    // The whole text must be one number: "12x" stops early at the x, and an empty or overflowing
    // text sets ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), stored);
    if (ec != std::errc() || end != text.data() + text.size())
        return;  // not a moment: the next pause writes a fresh one
    el::Clock& clock = el::LocalClock();
    std::optional<el::Ticks> pausedAt = clock.LocalFromStored(stored);
    if (!pausedAt)
        return;
    // Ticks become seconds as a double, so with a delay of 30 an absence of 30.5 seconds counts
    // and exactly 30 does not.
    double absence = static_cast<double>(clock.LocalNow() - *pausedAt) / el::kTicksPerSecond;
    if (absence > delayAdUserComesBack) {
        el::log::Warning("Show ad after pause");
        // Removed so that one pause prompts at most one request, even if ShowInterstitial then
        // declines it; after a shorter absence the key stays until the next pause overwrites it.
        el::Prefs().DeleteKey(kPauseTimeKey);
        ShowInterstitial(nullptr, nullptr);
    }
}

}  // namespace exitlane
