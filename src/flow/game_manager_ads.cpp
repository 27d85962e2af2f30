// The game manager's ways on through an advertisement: the requests, the recording callbacks, the
// hand-off that carries the continuations out, and the banner request.

#include "ads/ad_manager.h"
#include "flow/game_manager.h"
#include "persistence/data_manager.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace exitlane {

namespace {

/// Takes the callback out of `slot`, leaving it empty, and runs it.
void RunAndClear(MyCallbackDelegate& slot) {
    // The slot is emptied before the call, so a continuation that stores a new callback in the
    // same slot keeps it; clearing afterwards would erase the new one. An empty slot does nothing.
    if (MyCallbackDelegate callback = std::exchange(slot, nullptr))
        callback();
}

}  // namespace

MyCallbackDelegate GameManager::InterstitialRecorder() {
    el::Handle<GameManager> self(this);
    return [self] {
        if (self)
            self->AwaitToFinishedInterstitialAd = true;
    };
}

MyCallbackDelegate GameManager::RewardRecorder() {
    el::Handle<GameManager> self(this);
    return [self] {
        if (!self)
            return;
        // A positive amount is what makes AdCallbacksProcess take the earned branch.
        // NoRewardRecorder leaves it alone, so a no-reward report arriving before the next frame
        // doesn't cancel a reward already recorded.
        self->RewardedAmount = 1;
        self->AwaitToFinishedRewardedAd = true;
    };
}

MyCallbackDelegate GameManager::NoRewardRecorder() {
    el::Handle<GameManager> self(this);
    return [self] {
        if (self)
            self->AwaitToFinishedRewardedAd = true;
    };
}

void GameManager::SceneLoadWithAd() {
    // The same recorder serves both outcomes, so the scene reloads whether or not the
    // advertisement was shown.
    MyCallbackDelegate recorder = InterstitialRecorder();
    // Capturing a bare `this` is enough here because the game manager itself holds the
    // continuation; the recorders go to the facade and need the weak handle instead.
    InterstitialAdFinishedCallback = [this] { SceneLoad(); };
    if (AdManager* ads = AdManager::Instance())
        ads->ShowInterstitial(recorder, recorder);
    else
        recorder();  // no facade: on as if the advertisement was refused
}

void GameManager::RequestRewarded(MyCallbackDelegate finished, MyCallbackDelegate canceled) {
    MyCallbackDelegate reward = RewardRecorder();
    MyCallbackDelegate noReward = NoRewardRecorder();
    RewardedAdFinishedCallback = std::move(finished);
    RewardedAdCancelCallback = std::move(canceled);
    if (AdManager* ads = AdManager::Instance())
        ads->ShowRewarded(reward, noReward, noReward);
    else
        noReward();
}

int GameManager::RewardedCoins() const {
    // The session's mode is read when the continuation runs, not when the advertisement is
    // requested. A challenge gives 200 * 2 = 400 coins, an ordinary level 50 * 2 = 100.
    return DataManager::Session().CurrentLevelIsChallange()
               ? CountCoinChallengeLevelUp * XCoinChallengeLevelUpRewarded
               : CountCoinLevelUp * XCoinLevelUpRewarded;
}

void GameManager::ShowChallengesPanel() {
    if (menus)
        menus->OpenChallengesPanel();
}

void GameManager::NexLevelWithRewardedButton() {
    RequestRewarded(
        [this] {
            AddCoin(RewardedCoins());
            SceneLoad();
        },
        [this] { SceneLoad(); });
}

void GameManager::FinishChallangeWithRewarded() {
    RequestRewarded(
        [this] {
            AddCoin(RewardedCoins());
            ShowChallengesPanel();
        },
        [this] { ShowChallengesPanel(); });
}

void GameManager::SkipLevelWithRewarded() {
    RequestRewarded(
        [this] {
            // Play resumes with RetryGame, which keeps the board, and only then is the top menu
            // closed.
            RetryGame();
            if (menus)
                menus->CloseTop();
        },
        [this] { SceneLoadWithAd(); });
}

void GameManager::AdCallbacksProcess() {
    if (AwaitToFinishedInterstitialAd) {
        // The flag falls before the continuation runs, since a request made inside it can record
        // its outcome at once when there is no facade; lowering the flag later would lose that
        // outcome.
        AwaitToFinishedInterstitialAd = false;
        RunAndClear(InterstitialAdFinishedCallback);
        // A rewarded outcome recorded in the same frame keeps its flag and waits for the next
        // call.
        return;
    }
    if (!AwaitToFinishedRewardedAd)
        return;
    AwaitToFinishedRewardedAd = false;
    if (RewardedAmount > 0) {
        // Left above 0, the amount would make the next unrewarded advertisement count as earned.
        RewardedAmount = 0;
        // With the cancel continuation dropped, a late no-reward report for the same advertisement
        // can't run it after the reward was paid; it ends in the last branch, which only sets the
        // time scale to 1.
        RewardedAdCancelCallback = nullptr;
        RunAndClear(RewardedAdFinishedCallback);
    } else if (RewardedAdCancelCallback) {
        // The finished continuation stays until the next request replaces it.
        RunAndClear(RewardedAdCancelCallback);
    } else {
        scene().time().SetTimeScale(1);
    }
}

void GameManager::RequestBanner() {
    if (isShowBanner)
        return;
    AdManager* ads = AdManager::Instance();
    // Update asks again each frame until a network is ready; the flag is set only after the banner
    // was requested.
    if (ads && ads->IsReadyAnyNetwork()) {
        ads->ShowBanner();
        isShowBanner = true;
    }
}

void GameManager::Update() {
    AdCallbacksProcess();
    RequestBanner();
}

}  // namespace exitlane
