#pragma once

#include <memory>

#include "ads/ad_my_network.h"
#include "core/singleton.h"

namespace exitlane {

/// The one facade through which the game asks for advertisements: the banner, interstitials
/// between levels, rewarded advertisements, and one when the player leaves. It owns the network
/// adapter and adds the pause between interstitials (from remote configuration), the rule that no
/// second full-screen advertisement starts while one is running, a god mode without banner and exit
/// advertisement, an interstitial for a player who comes back after a long enough absence, and an
/// analytics event whenever an advertisement starts. Callers learn the outcome only through their
/// callbacks.
class AdManager : public Singleton<AdManager> {
public:
    using MyCallbackDelegate = exitlane::MyCallbackDelegate;

    /// Configured: suppresses the banner and the exit advertisement.
    bool isGodMode = false;
    /// Configured: the exit advertisement is wanted.
    bool showAdOnExit = false;
    /// Configured: the returning-player interstitial is wanted; when off, pauses are not recorded.
    bool showAdUserComesBack = false;
    /// Configured: seconds of absence to exceed before the returning-player interstitial.
    float delayAdUserComesBack = 10.0f;
    /// Earliest game-clock moment at which an interstitial may start.
    float nextAdTime = 0;
    /// The exit advertisement was started in this run.
    bool adBeforeExitShowed = false;
    /// The adapter, made on the first frame.
    std::unique_ptr<IAdMyNetwork> adNetwork;

    /// A full-screen advertisement requested through the manager is running.
    bool AdsShowing() const { return _interstialIsShowing || _rewardedIsShowing; }
    bool IsReadyAnyNetwork() const;
    void ShowBanner();
    void HideBanner();
    /// `finishedCallback` once the interstitial is on the screen; `canceledCallback` when the
    /// request is refused (one running, too early) or it cannot be displayed.
    void ShowInterstitial(MyCallbackDelegate finishedCallback, MyCallbackDelegate canceledCallback);
    /// `rewardedFinishedCallback` when the reward is granted; `rewardedCanceledCallback` when the
    /// advertisement closes (also after a reward), cannot be displayed or is refused because one
    /// is running; `rewardedProblemDelegate` alone when none could be started.
    void ShowRewarded(MyCallbackDelegate rewardedFinishedCallback,
                      MyCallbackDelegate rewardedCanceledCallback,
                      MyCallbackDelegate rewardedProblemDelegate);
    /// A rewarded interstitial, without pacing or the one-at-a-time rule.
    void ShowRewardedWithInterstitial(MyCallbackDelegate rewardedFinishedCallback,
                                      MyCallbackDelegate rewardedCanceledCallback,
                                      MyCallbackDelegate rewardedProblemDelegate);
    /// Quits the application, after the exit advertisement when one is wanted and can start.
    void ShowBeforeExit();
    /// Runs `routine` on the manager, for adapters, which are not components.
    void StartChildCoroutine(el::Routine routine) { StartCoroutine(std::move(routine)); }
    void ChangeGodMode(bool isGodmode) { isGodMode = isGodmode; }

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    /// Moves `nextAdTime` one interval past the game clock now.
    void UpdateNextAdTime();
    float GameClock() const;
    /// A callback that clears the manager's `flag` (while the manager lives), then invokes
    /// `callback`.
    MyCallbackDelegate Clearing(bool AdManager::*flag, MyCallbackDelegate callback);
    void ComeBack();

    bool _interstialIsShowing = false;
    bool _rewardedIsShowing = false;
};

}  // namespace exitlane
