// The ad manager's rules: the pause between interstitials, one full-screen advertisement at a
// time, god mode, the exit advertisement and the returning player.

#include "ads/ads_fixture.h"
#include "ads/unity_ads_network.h"
#include "analytics/firebase_init.h"
#include "platform/application.h"

namespace exitlane::testing {
namespace {

// Manager() has already run one frame of 1/60 s, so the expected moment is about 30.017 s of
// engine time.
TEST_F(AdManagerTest, TheFirstInterstitialWaitsOneIntervalFromTheFirstFrame) {
    AdManager& manager = Manager();
    EXPECT_FLOAT_EQ(manager.nextAdTime, 1.0f / 60 + 30) << "30 s before remote configuration";
}

// Fixes the edge of the pacing rule: a request is refused while the time is below `nextAdTime` and
// accepted when the two are equal.
TEST_F(AdManagerTest, ARequestExactlyAtNextAdTimePassesAndAMomentEarlierIsRefused) {
    AdManager& manager = Manager();
    // Each test here that reads the recorded events sets this flag first.
    FirebaseInit::firebaseIsInitialized = true;
    Outcome early, onTime;
    manager.nextAdTime = Now() + 0.001f;
    el::log::Capture log;
    manager.ShowInterstitial(early.Finished(), early.Canceled());
    // The message carries the moment itself, so the expected text is built from the same float the
    // manager holds.
    EXPECT_EQ(log.Count(fmt::format("No time to watch ads: {}", manager.nextAdTime)), 1);
    EXPECT_EQ(early.canceled, 1);
    EXPECT_TRUE(network->calls.empty()) << "the adapter is not asked";
    EXPECT_FALSE(manager.AdsShowing());

    manager.nextAdTime = Now();
    manager.ShowInterstitial(onTime.Finished(), onTime.Canceled());
    EXPECT_EQ(network->calls, std::vector<std::string>{"interstitial"});
    EXPECT_TRUE(manager.AdsShowing());
    // The next moment has moved on although the network has reported nothing yet, so a slow or
    // long advertisement does not push it further.
    EXPECT_FLOAT_EQ(manager.nextAdTime, Now() + 30) << "counted from the accepted request";
    EXPECT_EQ(events->lines().back(),
              R"({"event": "ad_interstitial_start", "params": [["network", "Fake"], )"
              R"(["type", "interstitial"]]})");
    FakeNetwork::Report(network->finished);
    EXPECT_EQ(onTime.finished, 1);
    EXPECT_FALSE(manager.AdsShowing()) << "the wrapper clears the flag";
}

// The request is accepted at engine time 1/60 s and its end is reported without a frame between,
// so the showing flag is down and only pacing can refuse what follows.
TEST_F(AdManagerTest, TheIntervalCountsFromTheAcceptedInterstitialNotFromItsEnd) {
    AdManager& manager = Manager();
    manager.nextAdTime = Now();
    manager.ShowInterstitial(nullptr, nullptr);
    FakeNetwork::Report(network->finished);  // displayed and dismissed at once
    Outcome second;
    manager.ShowInterstitial(second.Finished(), second.Canceled());
    EXPECT_EQ(second.canceled, 1);
    // 1799 frames are 29.98 s, one frame short; the single frame further down completes the 1800
    // that make 30 s.
    Frames(30 * 60 - 1);
    manager.ShowInterstitial(second.Finished(), second.Canceled());
    EXPECT_EQ(second.canceled, 2) << "a frame short of the interval";
    Frames(1);
    manager.ShowInterstitial(second.Finished(), second.Canceled());
    // The first interstitial and the last one; the two refused requests in between added no call.
    EXPECT_EQ(network->calls.size(), 2u);
}

// Tries both orders. The refused request must end in its canceled callback, not in its problem
// callback, which is kept for an adapter that cannot show a rewarded advertisement.
TEST_F(AdManagerTest, OneFullScreenAdvertisementAtATimeBothWays) {
    AdManager& manager = Manager();
    // Puts pacing out of the way, so that only the showing rule can refuse.
    manager.nextAdTime = 0;
    for (bool interstitialFirst : {true, false}) {
        Outcome second;
        el::log::Capture log;
        if (interstitialFirst) {
            manager.ShowInterstitial(nullptr, nullptr);
            manager.ShowRewarded(second.Finished(), second.Canceled(), second.Problem());
        } else {
            manager.ShowRewarded(nullptr, nullptr, nullptr);
            manager.nextAdTime = 0;
            manager.ShowInterstitial(second.Finished(), second.Canceled());
        }
        EXPECT_EQ(log.Count("Ads already running"), 1);
        EXPECT_EQ(second.canceled, 1);
        EXPECT_EQ(second.problem, 0);
        EXPECT_EQ(network->calls.size(), 1u) << "the second request never reaches the adapter";
        // Ending by cancel must lower the flag as a finish does, or the second round would start
        // blocked.
        FakeNetwork::Report(network->canceled);  // the first one ends
        EXPECT_FALSE(manager.AdsShowing());
        network->calls.clear();
        // The accepted interstitial moved this 30 s on, and the call list is emptied so that the
        // count of one holds for each round.
        manager.nextAdTime = 0;
    }
}

// Here the advertisement fails at the adapter, not at the manager's own rules: a refused rewarded
// request calls the problem callback alone and leaves the showing flag down.
TEST_F(AdManagerTest, ARewardedAdTheAdapterRefusesReachesOnlyTheProblemCallback) {
    AdManager& manager = Manager();
    network->acceptRewarded = false;
    Outcome rewarded;
    manager.ShowRewarded(rewarded.Finished(), rewarded.Canceled(), rewarded.Problem());
    EXPECT_EQ(rewarded.problem, 1);
    EXPECT_EQ(rewarded.finished + rewarded.canceled, 0);
    EXPECT_FALSE(manager.AdsShowing());

    // Behind the inert adapter every request ends without an advertisement.
    manager.adNetwork = std::make_unique<UnityAdsNetwork>("game");
    manager.ShowRewarded(rewarded.Finished(), rewarded.Canceled(), rewarded.Problem());
    // The same Outcome is used again, so the count goes from 1 to 2.
    EXPECT_EQ(rewarded.problem, 2);
    EXPECT_FALSE(manager.IsReadyAnyNetwork());
    manager.nextAdTime = 0;
    Outcome interstitial;
    manager.ShowInterstitial(interstitial.Finished(), interstitial.Canceled());
    // With `nextAdTime` at 0 the request gets past pacing, whose refusal would have counted one
    // cancel; the adapter itself calls nothing back.
    EXPECT_EQ(interstitial.finished + interstitial.canceled, 0);
    EXPECT_FALSE(manager.AdsShowing());
}

// A rewarded advertisement raises the showing flag like an interstitial but leaves `nextAdTime`
// exactly where it was, so watching one does not delay the next interstitial.
TEST_F(AdManagerTest, AWatchedRewardedAdStaysFlaggedUntilItsRewardAndIsNotPaced) {
    AdManager& manager = Manager();
    FirebaseInit::firebaseIsInitialized = true;
    float next = manager.nextAdTime;
    Outcome rewarded;
    manager.ShowRewarded(rewarded.Finished(), rewarded.Canceled(), rewarded.Problem());
    EXPECT_TRUE(manager.AdsShowing());
    EXPECT_EQ(manager.nextAdTime, next);
    EXPECT_EQ(events->lines().back(),
              R"({"event": "ad_rewarded_start", "params": [["network", "Fake"], )"
              R"(["type", "rewarded"]]})");
    // Copied before the finish is reported, so that the close can follow the reward, the order in
    // which MaxNetwork delivers the two.
    MyCallbackDelegate close = network->canceled;
    FakeNetwork::Report(network->finished);
    FakeNetwork::Report(close);
    // Both callbacks run for a watched advertisement, so a caller cannot read the canceled one as
    // proof that no reward was earned.
    EXPECT_EQ(rewarded.finished, 1);
    EXPECT_EQ(rewarded.canceled, 1);
    EXPECT_FALSE(manager.AdsShowing());
}

// God mode stops the banner and the exit advertisement with one log line each, and the exit still
// quits the game. Interstitials and rewarded advertisements go through as usual.
TEST_F(AdManagerTest, GodModeSuppressesOnlyTheBannerAndTheExitAdvertisement) {
    AdManager& manager = Manager();
    manager.ChangeGodMode(true);
    manager.showAdOnExit = true;
    el::log::Capture log;
    manager.ShowBanner();
    EXPECT_EQ(log.Count("Я не показываю рекламу БОГУ"), 1);
    EXPECT_TRUE(network->calls.empty());
    manager.ShowBeforeExit();
    EXPECT_EQ(log.Count("Я не показываю рекламу БОГУ"), 2);
    EXPECT_TRUE(engine.application().quitRequested());
    EXPECT_TRUE(network->calls.empty());

    manager.nextAdTime = 0;
    manager.ShowInterstitial(nullptr, nullptr);
    // Ends the interstitial; were it still showing, the rewarded request below would be refused.
    FakeNetwork::Report(network->finished);
    manager.ShowRewarded(nullptr, nullptr, nullptr);
    EXPECT_EQ(network->calls, (std::vector<std::string>{"interstitial", "rewarded"}));
}

TEST_F(AdManagerTest, TheExitAdvertisementQuitsOnceShownAndIsStartedOncePerRun) {
    AdManager& manager = Manager();
    FirebaseInit::firebaseIsInitialized = true;
    manager.showAdOnExit = true;
    // Any ordinary interstitial would be refused at this value, so the call recorded below shows
    // that the exit path goes round pacing.
    manager.nextAdTime = 1e9f;  // neither pacing nor the showing flags apply
    manager.ShowBeforeExit();
    EXPECT_EQ(network->calls, std::vector<std::string>{"interstitial"});
    EXPECT_TRUE(manager.adBeforeExitShowed);
    EXPECT_FALSE(engine.application().quitRequested()) << "the game runs until it is shown";
    // The exit advertisement does not raise the showing flag; its own mark is
    // `adBeforeExitShowed`.
    EXPECT_FALSE(manager.AdsShowing());
    FakeNetwork::Report(network->finished);
    EXPECT_TRUE(engine.application().quitRequested());
    EXPECT_EQ(events->lines().back(),
              R"({"event": "ad_exit_start", "params": [["network", "Fake"], ["type", "exit"]]})");
    manager.ShowBeforeExit();
    EXPECT_EQ(network->calls.size(), 1u) << "a second exit quits at once";
}

// A refusal by the adapter must not keep the player in the game: the quit comes at once, and the
// once-per-run mark stays down because nothing was started.
TEST_F(AdManagerTest, AnExitAdvertisementThatCannotStartQuitsAtOnce) {
    AdManager& manager = Manager();
    manager.showAdOnExit = true;
    network->acceptInterstitial = false;
    manager.ShowBeforeExit();
    EXPECT_TRUE(engine.application().quitRequested());
    EXPECT_FALSE(manager.adBeforeExitShowed);
}

// `showAdOnExit` is left as the manager has it after its first frame, which means no advertisement
// is asked for.
TEST_F(AdManagerTest, AnExitAdvertisementThatIsNotWantedQuitsAtOnce) {
    AdManager& manager = Manager();
    manager.ShowBeforeExit();
    EXPECT_TRUE(engine.application().quitRequested());
    EXPECT_TRUE(network->calls.empty());
}

class ReturningPlayer : public AdManagerTest {
protected:
    /// Pauses, lets `seconds` of absence pass on the local clock, and resumes.
    void BeAway(double seconds) {
        engine.SetPaused(true);
        // The cast relies on the ManualClock the fixture installs. No engine frame runs here, so
        // `engine.time()` stands still while the local clock moves.
        static_cast<el::ManualClock&>(el::LocalClock()).Advance(seconds);
        engine.SetPaused(false);
    }
};

// The delay is 10 s and must be exceeded: 10.0 shows nothing and keeps the stored moment, while
// 10.001 shows the interstitial and removes it. The second pause stores a new moment, so the two
// absences do not add up.
TEST_F(ReturningPlayer, AnAbsenceOfExactlyTheDelayShowsNothingALittleMoreShowsTheInterstitial) {
    AdManager& manager = Manager();
    manager.showAdUserComesBack = true;
    manager.nextAdTime = 0;
    el::log::Capture log;
    BeAway(10.0);
    EXPECT_EQ(log.Count("Is Pause"), 1);
    EXPECT_EQ(log.Count("Show ad after pause"), 0);
    EXPECT_TRUE(network->calls.empty());
    EXPECT_TRUE(el::Prefs().HasKey("app_pause_time")) << "kept until the next pause";

    BeAway(10.001);
    EXPECT_EQ(log.Count("Show ad after pause"), 1);
    EXPECT_EQ(network->calls, std::vector<std::string>{"interstitial"});
    EXPECT_FALSE(el::Prefs().HasKey("app_pause_time"));
}

TEST_F(ReturningPlayer, ThePauseMomentIsStoredAsALocal64BitDateTime) {
    AdManager& manager = Manager();
    manager.showAdUserComesBack = true;
    engine.SetPaused(true);
    std::string stored = el::Prefs().GetString("app_pause_time");
    // ASSERT, because the lines below read the first character and parse the text.
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored[0], '-') << "the top bit marks a local time";
    // The clock has not moved since the pause, so the stored number must turn back into exactly
    // the present moment.
    EXPECT_EQ(el::LocalClock().LocalFromStored(std::stoll(stored)), el::LocalClock().LocalNow());
}

TEST_F(ReturningPlayer, TheReturningPlayerStillMeetsPacingAndTheShowingRule) {
    AdManager& manager = Manager();
    manager.showAdUserComesBack = true;
    el::log::Capture log;
    BeAway(60);
    EXPECT_EQ(log.Count("Show ad after pause"), 1);
    // A minute away on the local clock does not help: pacing counts engine time, which is still at
    // the first frame, well short of 30 s.
    EXPECT_EQ(log.Count(fmt::format("No time to watch ads: {}", manager.nextAdTime)), 1);

    manager.nextAdTime = 0;
    // Its end is never reported, so this advertisement is still running during the second absence.
    manager.ShowRewarded(nullptr, nullptr, nullptr);
    BeAway(60);
    EXPECT_EQ(log.Count("Show ad after pause"), 1) << "nothing while an advertisement runs";
    EXPECT_EQ(network->calls, std::vector<std::string>{"rewarded"});
}

// With the feature off a pause leaves no trace. With it on, a resume that finds an unusable stored
// value shows nothing and leaves the value in place.
TEST_F(ReturningPlayer, WhenOffAPauseWritesNothingAndABadStoredMomentIsLeftAlone) {
    AdManager& manager = Manager();
    BeAway(60);
    EXPECT_FALSE(el::Prefs().HasKey("app_pause_time"));
    EXPECT_TRUE(network->calls.empty());

    manager.showAdUserComesBack = true;
    manager.nextAdTime = 0;
    // Text without digits, digits with a tail that std::stoll alone would read as 12, and a number
    // that parses but is no usable moment.
    for (const char* bad : {"soon", "12x", "-1"}) {
        el::Prefs().SetString("app_pause_time", bad);
        // Resumes without pausing first, since a pause would overwrite the value being tried.
        engine.SetPaused(false);
        EXPECT_EQ(el::Prefs().GetString("app_pause_time"), bad);
        EXPECT_TRUE(network->calls.empty()) << bad;
    }
}

// Goes through a refusal by pacing, refusals by the adapter and the network's reports with null
// callbacks; the test passes if none of them is called blindly and the flag ends down.
TEST_F(AdManagerTest, EveryOperationAcceptsAbsentCallbacks) {
    AdManager& manager = Manager();
    manager.ShowInterstitial(nullptr, nullptr);  // refused by pacing
    manager.nextAdTime = 0;
    network->acceptInterstitial = false;
    manager.ShowInterstitial(nullptr, nullptr);
    network->acceptRewarded = false;
    manager.ShowRewarded(nullptr, nullptr, nullptr);
    manager.ShowRewardedWithInterstitial(nullptr, nullptr, nullptr);
    FakeNetwork::Report(network->finished);
    FakeNetwork::Report(network->canceled);
    EXPECT_FALSE(manager.AdsShowing());
}

}  // namespace
}  // namespace exitlane::testing
