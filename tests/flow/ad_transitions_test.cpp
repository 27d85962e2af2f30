// The ways on through an advertisement: the requests record the outcome, the game manager's next
// per-frame step carries the continuation out, and callbacks that arrive after a scene reload reach
// nothing.

#include "ads/ad_manager.h"
#include "flow/flow_fixture.h"
#include "support/fake_ad_network.h"
#include "ui/menu_controller.h"

namespace exitlane::testing {
namespace {

// Drives the game manager through the outcomes of interstitial and rewarded advertisements, with a
// fake network that reports only when a test tells it to. A test presses a request, raises one of
// the callbacks the fake was handed, then steps frames, because the manager acts on a recorded
// outcome in its per-frame step and not inside the callback. A handle to the manager taken before
// the press turns false once a reload has destroyed it, which is how the tests tell a reload from
// play going on.
class AdTransitions : public FlowTest {
protected:
    AdTransitions() {
        // The scene is built before the first call of ads(), which dereferences the instance
        // without a check.
        Build();
        auto fake = std::make_unique<FakeNetwork>();
        // The raw pointer is taken before the move, which leaves `fake` empty. The tests go on
        // using it after a reload, so they count on the ad manager keeping this same object.
        network = fake.get();
        ads().adNetwork = std::move(fake);
        // With 0 the interstitial is not held back by time; the first test sets a time far ahead
        // to get the refusal.
        ads().nextAdTime = 0;
        network->ready = false;  // no banner unless a test asks for one
    }

    AdManager& ads() { return *AdManager::Instance(); }
    /// Calls `request` on the game manager between two frames, as a button's click does.
    void Press(void (GameManager::*request)()) { (game().*request)(); }
    MenuType CurrentMenu() { return MenuController::Instance()->GetCurrentMenu(); }

    FakeNetwork* network = nullptr;
};

TEST_F(AdTransitions, ARefusedInterstitialReloadsOnTheNextFrameNotDuringThePress) {
    ads().nextAdTime = 1e6f;  // too early: the facade cancels inside the request
    el::Handle<GameManager> before(game());
    Press(&GameManager::SceneLoadWithAd);
    EXPECT_TRUE(before) << "the press only records";
    EXPECT_TRUE(game().AwaitToFinishedInterstitialAd);
    Frames(1);
    EXPECT_FALSE(before) << "reloaded at the end of the next frame";
}

TEST_F(AdTransitions,
       AShownInterstitialReloadsOnTheFrameAfterItIsOnScreenAndItsCloseChangesNothing) {
    // No time limit and a network that accepts: the request itself records nothing, so the two
    // idle frames leave the manager alive.
    el::Handle<GameManager> before(game());
    Press(&GameManager::SceneLoadWithAd);
    Frames(2);
    EXPECT_TRUE(before) << "nothing until the network reports it on screen";
    FakeNetwork::Report(network->finished);
    Frames(1);
    EXPECT_FALSE(before);
    Frames(3);
    // Taken from the manager the reload made, so that a second, unwanted reload would turn this
    // handle false.
    el::Handle<GameManager> after(game());
    FakeNetwork::Report(network->canceled);  // absent: closing an interstitial reports nothing
    Frames(2);
    EXPECT_TRUE(after);
}

TEST_F(AdTransitions, TheRewardedButtonPaysTheRewardAgainOnlyWhenItWasEarned) {
    for (bool earned : {true, false}) {
        // Read afresh in each round, as the earned round has already raised the balance by 100
        // when the unearned one starts on the reloaded level.
        int coins = session().UserCoins;
        el::Handle<GameManager> before(game());
        Press(&GameManager::NexLevelWithRewardedButton);
        // A copy of this press's close, so that the late report below is the one belonging to the
        // manager that is gone by then.
        MyCallbackDelegate close = network->canceled;
        if (earned)
            FakeNetwork::Report(network->finished);
        else
            FakeNetwork::Report(close);  // closed early
        Frames(1);
        EXPECT_EQ(session().UserCoins, coins + (earned ? 100 : 0)) << earned;
        EXPECT_FALSE(before) << "the next level either way";
        Frames(3);
        FakeNetwork::Report(close);  // a close after the reload reaches no game manager
        Frames(1);
        EXPECT_EQ(session().UserCoins, coins + (earned ? 100 : 0));
    }
}

TEST_F(AdTransitions, InAChallengeTheRewardedButtonOpensTheChallengesPanelWithoutAReload) {
    // A fixed balance makes the expected sum plain: 1000 and the 400 paid here give 1400.
    session().UserCoins = 1000;
    game().StartChallangeMode(1);  // the mode is read when the continuation runs
    el::Handle<GameManager> manager(game());
    Press(&GameManager::FinishChallangeWithRewarded);
    MyCallbackDelegate close = network->canceled;
    FakeNetwork::Report(network->finished);
    Frames(1);
    EXPECT_EQ(session().UserCoins, 1400);
    EXPECT_EQ(CurrentMenu(), MenuType::ChallengesPanel);
    // Moved away from 1 first, or the last check would hold even if the late close did nothing.
    engine.time().SetTimeScale(0.5f);
    FakeNetwork::Report(close);
    Frames(1);
    EXPECT_TRUE(manager) << "no reload";
    EXPECT_EQ(session().UserCoins, 1400);
    EXPECT_EQ(engine.time().timeScale(), 1) << "a close with nothing stored resets the time scale";
}

TEST_F(AdTransitions, AnEarnedSkipRefillsTheLivesAndPlaysOnWithTheCarsInPlace) {
    LevelEvents events;
    game().StartButton();
    // One crash for each life uses them all up, which brings the game over menu that the skip
    // starts from.
    for (int i = 0; i < game().GetCountLife(); ++i)
        game().CarCrash();
    ASSERT_EQ(CurrentMenu(), MenuType::GameOver);
    // The cars are parked at x -4 and 4, so finding -6 after the skip proves that the level was
    // not rebuilt.
    cars()[0]->transform().SetPosition({-6, 0.6f, 0});
    Press(&GameManager::SkipLevelWithRewarded);
    FakeNetwork::Report(network->finished);
    Frames(1);
    EXPECT_EQ(game().AmountOfLife(), game().GetCountLife());
    EXPECT_TRUE(game().isGameStarted);
    EXPECT_EQ(events.starts.back().from, "skip");
    EXPECT_NE(CurrentMenu(), MenuType::GameOver);
    EXPECT_FLOAT_EQ(cars()[0]->transform().position().x, -6);
}

TEST_F(AdTransitions, ASkipWithoutAnAdvertisementReloadsTheLevelThroughTheInterstitialRequest) {
    network->acceptRewarded = false;  // nothing could be started: only the problem callback
    network->acceptInterstitial = false;
    game().StartButton();
    for (int i = 0; i < game().GetCountLife(); ++i)
        game().CarCrash();
    int level = session().CurrentLevelHumanNumber();
    el::Handle<GameManager> before(game());
    Press(&GameManager::SkipLevelWithRewarded);
    EXPECT_EQ(network->calls, std::vector<std::string>{"rewarded"});
    Frames(1);  // the cancel continuation asks for the interstitial
    EXPECT_EQ(network->calls, (std::vector<std::string>{"rewarded", "interstitial"}));
    FakeNetwork::Report(network->canceled);  // the adapter reports it cannot show one
    Frames(1);
    EXPECT_FALSE(before);
    Frames(3);
    EXPECT_EQ(session().CurrentLevelHumanNumber(), level);
    EXPECT_EQ(game().AmountOfLife(), game().GetCountLife());
}

TEST_F(AdTransitions, WithBothOutcomesPendingTheInterstitialGoesFirstAndTheRewardedNext) {
    int coins = session().UserCoins;
    // Both outcomes are written straight into the manager's fields, so that one per-frame step
    // finds the two flags raised together.
    game().RewardedAdFinishedCallback = [this] { game().AddCoin(5); };
    game().AwaitToFinishedRewardedAd = true;
    game().RewardedAmount = 1;
    bool reloadAsked = false;
    game().InterstitialAdFinishedCallback = [&] { reloadAsked = true; };
    game().AwaitToFinishedInterstitialAd = true;
    Frames(1);
    EXPECT_TRUE(reloadAsked);
    EXPECT_EQ(session().UserCoins, coins) << "the rewarded branch waits for the next frame";
    Frames(1);
    EXPECT_EQ(session().UserCoins, coins + 5);
    // The hand-off clears the amount and the callback, so a later frame has nothing left to pay
    // again.
    EXPECT_EQ(game().RewardedAmount, 0);
    EXPECT_FALSE(game().RewardedAdFinishedCallback);
}

TEST_F(AdTransitions, AWatchedRewardedAdRecordedTwiceBeforeTheHandOffPaysOnce) {
    int coins = session().UserCoins;
    Press(&GameManager::NexLevelWithRewardedButton);
    MyCallbackDelegate close = network->canceled;
    // Reward and close before the hand-off: the reward wins.
    FakeNetwork::Report(network->finished);
    FakeNetwork::Report(close);
    Frames(1);
    // A second payment for the same press would show here as 200.
    EXPECT_EQ(session().UserCoins, coins + 100);
}

TEST_F(AdTransitions, TheBannerIsAskedForOncePerGameManagerAndOnlyOnceTheNetworkIsReady) {
    // The network is not ready yet, so neither the four frames of the reload nor the five after it
    // may ask for a banner.
    Reload();
    Frames(5);
    EXPECT_TRUE(network->calls.empty());
    network->ready = true;
    Frames(5);
    EXPECT_EQ(network->calls, std::vector<std::string>{"banner"});
    EXPECT_TRUE(game().isShowBanner);
    // The network is ready from the new manager's first frame, so its one request falls within the
    // reload's own frames.
    Reload();
    EXPECT_EQ(network->calls, (std::vector<std::string>{"banner", "banner"}))
        << "again after a reload";
}

}  // namespace
}  // namespace exitlane::testing
