#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ads/ad_my_network.h"
#include "analytics/analitycs_event_from.h"
#include "core/singleton.h"
#include "flow/game_menus.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "platform/routine.h"

namespace el {
class Image;
class ParticleEffect;
}  // namespace el

namespace exitlane {

/// What the level-complete screen shows for the level just won: the base pay, its multiplier, and
/// the challenge the win opens (0 for none).
struct LevelReward {
    int coinCount = 0;
    int coinXCount = 0;
    int openChallengeNumber = 0;
};

/// Runs a level from start to end. When created it loads the player's data; on its first frame
/// it has the catalogue build the session's current level and sets the level's lives. It starts
/// play when the player presses start, counts the lives, turns a loss into the game-over step and
/// a win into the winner sequence, pays the rewards and advances the session, keeps the coin,
/// life and level texts up to date, and raises the three process-wide `LevelEvents`. A fresh game
/// manager comes with every scene load.
class GameManager : public Singleton<GameManager> {
public:
    /// Played when a level is won; configured.
    el::ParticleEffect* confeti = nullptr;
    /// The two praise banners, hidden until they pop up; configured.
    el::Image* amazing = nullptr;
    el::Image* perfect = nullptr;
    /// The menus the run opens; installed by the scene's assembly.
    std::unique_ptr<GameMenus> menus;
    /// True while the player may move cars; read by the swipe input.
    bool isGameStarted = false;

    /// Base pay and multiplier of an ordinary level and of a challenge.
    const int CountCoinLevelUp = 50;
    const int XCoinLevelUpRewarded = 2;
    const int CountCoinChallengeLevelUp = 200;
    const int XCoinChallengeLevelUpRewarded = 2;

    /// Loads the save document into the session unless a game manager before it did.
    void GetDatas();
    /// Builds the level at `levelIndex` of the session's list and resets the lives.
    void LevelGenerate(int levelIndex);
    /// The lives of the current level: 3 below level 16, 4 up to 30, 5 beyond and in challenges.
    int GetCountLife() const;
    /// Lives left in the current level.
    int AmountOfLife() const { return _amountOfLife; }

    void StartGame(AnalitycsEventFrom from);
    /// The start buttons: play on the prepared level.
    void StartButton();
    /// Builds the current level anew with full lives and plays it.
    void RestartCurrentLevel();
    /// Refills the lives and plays on, the cars where they are.
    void RetryGame();
    /// A car ran into a car: one life fewer, and the game-over step at none. Ignored while no
    /// level is in play.
    void CarCrash();
    /// The level is lost.
    void ShowGameOverPanel();
    /// The level is won: input stops, the confetti plays, and 1.5 s of game time later the win is
    /// announced, paid and recorded. Run on the component of whoever found the win.
    el::Routine ShowWinnerPanel();
    /// Reloads the game's scene.
    void SceneLoad();

    /// The figures of the current level's win.
    LevelReward CurrentLevelReward() const;
    /// Records the won level (opening a challenge every tenth level), advances the session and
    /// pays `rewardCoins`; a won challenge is recorded and the session stays on it.
    void LevelUp(int rewardCoins);
    /// Pays `newCoins` and saves; the balance stops at the largest 32-bit value.
    void AddCoin(int newCoins);
    /// Puts the session on challenge `level`; the caller reloads the scene.
    void StartChallangeMode(int level);
    /// Puts the session back on the ordinary level after the last won one.
    void StopChallangeMode();

    /// Pops up the `amazing` banner: it bounces to five times its size over 0.5 s, then hides.
    void Amazer();
    /// Pops up the `perfect` banner the same way.
    void Perfector();

    void UpdateCoinText(int coin);
    void UpdateLifeText(int amountOfLife);
    void UpdateLevelText(int newCount);
    /// The three texts from the session's coins, the lives and the session's human number.
    void UpdateAllDataUI();

    // The ways on that pass through an advertisement. A request only records the advertisement's
    // outcome in the fields below; the next per-frame step carries the continuation out. Each new
    // request replaces the continuations of the one before.

    /// A full-screen advertisement has ended; its continuation is pending.
    bool AwaitToFinishedInterstitialAd = false;
    MyCallbackDelegate InterstitialAdFinishedCallback;
    /// A rewarded advertisement has ended; its outcome is pending.
    bool AwaitToFinishedRewardedAd = false;
    /// Greater than 0 when the reward was earned.
    double RewardedAmount = 0;
    /// The continuations when the reward was earned and when it was not.
    MyCallbackDelegate RewardedAdFinishedCallback;
    MyCallbackDelegate RewardedAdCancelCallback;
    /// This game manager has asked for the banner.
    bool isShowBanner = false;

    /// A full-screen advertisement when the ad facade allows one, then the scene reloads.
    void SceneLoadWithAd();
    /// A rewarded advertisement, then the next level: with the level's reward once more when it
    /// was earned.
    void NexLevelWithRewardedButton();
    /// A rewarded advertisement, then the challenges panel: with the challenge's reward once more
    /// when it was earned.
    void FinishChallangeWithRewarded();
    /// A rewarded advertisement: earned, play goes on on the same board with full lives; not
    /// earned, SceneLoadWithAd.
    void SkipLevelWithRewarded();
    /// Runs the pending continuation of at most one advertisement; the per-frame step's first work.
    void AdCallbacksProcess();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void AnnounceWin();
    void Praise(el::Image* banner);
    void SetTexts(std::string_view tag, const std::string& text) const;

    // The recording callbacks handed to the ad facade: they hold a weak handle, so one that
    // arrives after a scene reload destroyed this game manager does nothing.
    MyCallbackDelegate InterstitialRecorder();
    MyCallbackDelegate RewardRecorder();
    MyCallbackDelegate NoRewardRecorder();
    /// Stores the rewarded continuations and asks the facade for the advertisement.
    void RequestRewarded(MyCallbackDelegate finished, MyCallbackDelegate canceled);
    /// The reward of the session's current mode, paid again by a rewarded advertisement.
    int RewardedCoins() const;
    void ShowChallengesPanel();
    /// Asks for the banner once the network is ready, once per game manager.
    void RequestBanner();

    int _amountOfLife = 5;
};

}  // namespace exitlane
