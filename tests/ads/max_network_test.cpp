// The mediation adapter: loads and their retries, the callback slots, and what it reports to
// analytics and attribution.

#include "ads/max_network.h"

#include "ads/ads_fixture.h"
#include "analytics/firebase_init.h"
#include "platform/attribution.h"

namespace exitlane::testing {
namespace {

// The three ids differ only in their last letter, which is enough for a noted call such as "load
// 000000000000000i" to tell which format it was for.
constexpr const char* kBanner = "000000000000000b";
constexpr const char* kInterstitial = "000000000000000i";
constexpr const char* kRewarded = "000000000000000r";

/// An SDK that only notes what it is asked, with the frame; the test raises its events.
class FakeSdk : public el::AdSdk {
public:
    explicit FakeSdk(el::Engine& engine) : _engine(engine) {}

    std::vector<std::string> calls;
    // Set by the test alone: raising onLoaded or noting a load leaves these as they are, so a test
    // that needs a show to go through sets the flag first.
    bool interstitialReady = false, rewardedReady = false;
    /// What the adapter said of personalised advertisements, last and before the initialisation.
    bool consent = false, consentAtInitialize = false;
    el::Color bannerColor;

    void SetSdkKey(std::string key) override { Note("key " + key); }
    void Initialize() override {
        Note("initialize");
        // Keeps the value as it stood at this call, so that a later SetHasUserConsent cannot cover
        // up an adapter that started the SDK before telling it the answer.
        consentAtInitialize = consent;
    }
    // Stored without a note, as the banner colour is, so neither appears in the exact call lists
    // the tests compare.
    void SetHasUserConsent(bool value) override { consent = value; }
    void LoadInterstitial(std::string_view id) override { Note("load " + std::string(id)); }
    bool IsInterstitialReady(std::string_view) const override { return interstitialReady; }
    void ShowInterstitial(std::string_view id) override { Note("show " + std::string(id)); }
    void LoadRewarded(std::string_view id) override { Note("load " + std::string(id)); }
    bool IsRewardedReady(std::string_view) const override { return rewardedReady; }
    void ShowRewarded(std::string_view id) override { Note("show " + std::string(id)); }
    void CreateBanner(std::string_view id) override { Note("banner " + std::string(id)); }
    void SetBannerBackgroundColor(std::string_view, el::Color color) override {
        bannerColor = color;
    }
    void ShowBanner(std::string_view id) override { Note("show banner " + std::string(id)); }
    void HideBanner(std::string_view id) override { Note("hide banner " + std::string(id)); }

    // Both lists go together, since an entry of `calls` and its frame are matched by index.
    void Clear() {
        calls.clear();
        _frames.clear();
    }
    /// The frames at which a load of `id` was asked for.
    std::vector<std::uint64_t> LoadFrames(const std::string& id) const {
        std::vector<std::uint64_t> frames;
        // Only whole matches count: with calls "show X", "load X", "load Y" noted at frames 3, 5
        // and 5, asking for X gives {5}.
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == "load " + id)
                frames.push_back(_frames[i]);
        return frames;
    }

private:
    // The one place that adds to `calls` and `_frames`, which keeps them equally long. The frame
    // is the engine's count at the time of the call, so two calls within one frame carry the same
    // number.
    void Note(std::string call) {
        calls.push_back(std::move(call));
        _frames.push_back(_engine.time().frameCount());
    }
    el::Engine& _engine;
    std::vector<std::uint64_t> _frames;
};

// Puts a MaxNetwork between a FakeSdk below and recording analytics and attribution above. Tests
// raise the SDK's events by hand and then read what the adapter asked of the SDK, which callbacks
// ran and which lines were recorded. Every test starts with the SDK initialised and the list of
// calls empty.
class MaxNetworkTest : public AdManagerTest {
protected:
    MaxNetworkTest() {
        auto fake = std::make_unique<FakeSdk>(engine);
        sdk = fake.get();
        // The fakes are installed before the adapter is built, so that it finds them in place. The
        // pointers are taken beforehand because the move hands the ownership over.
        el::InstallAds(std::move(fake));
        auto attribution = std::make_unique<el::LocalAttribution>();
        revenue = attribution.get();
        el::InstallAttribution(std::move(attribution));
        FirebaseInit::firebaseIsInitialized = true;
        max = std::make_unique<MaxNetwork>(MaxUnits{"the-key", kBanner, kInterstitial, kRewarded});
        // Runs the adapter's set-up, which asks for two loads and a banner; clearing afterwards
        // keeps those out of the tests' counts.
        sdk->onInitialized.Raise();
        sdk->Clear();
    }
    // The adapter goes while the engine and the other members of the base class still stand, as
    // those are destroyed after this body.
    ~MaxNetworkTest() override { max.reset(); }

    // The 0.25 and "SomeNetwork" come back in the attribution line that
    // EachShowAndEachPaidRevenueSendsOneShowEvent expects.
    static el::AdInfo Info(const char* unit, const char* placement = "") {
        return {unit, "SomeNetwork", placement, 0.25};
    }

    // Borrowed: the installed services own both objects.
    FakeSdk* sdk = nullptr;
    el::LocalAttribution* revenue = nullptr;
    std::unique_ptr<MaxNetwork> max;
};

TEST_F(MaxNetworkTest, InitialisesTheSdkAndSetsUpTheFormatsWhenItIsReady) {
    // The fixture's adapter is already past its initialisation, so it is dropped and a second one
    // is watched from its construction on.
    max.reset();
    sdk->Clear();
    el::log::Capture log;
    max = std::make_unique<MaxNetwork>(MaxUnits{"the-key", kBanner, kInterstitial, kRewarded});
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"key the-key", "initialize"}))
        << "nothing loads before the initialisation";
    sdk->onInitialized.Raise();
    EXPECT_EQ(log.Count("MAX SDK Initialized"), 1);
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{
                              "key the-key", "initialize", std::string("load ") + kInterstitial,
                              std::string("load ") + kRewarded, std::string("banner ") + kBanner}));
    // The channels are 104, 106, 100 and 230, each divided by 255.
    EXPECT_EQ(sdk->bannerColor, (el::Color{0.40784314f, 0.41568628f, 0.39215687f, 0.9019608f}));
    EXPECT_EQ(max->GetName(), "MAX");
}

TEST_F(MaxNetworkTest, TheSdkAsksForPersonalisedAdsOnlyWhileThePlayerAgreesAndRevenueFollows) {
    for (bool agreed : {false, true}) {
        // The old adapter goes before the answer changes, so that it cannot pass the new answer to
        // the SDK in place of the one built next.
        max.reset();
        testing_support::AnswerAgreementCard(agreed);
        max = std::make_unique<MaxNetwork>(MaxUnits{"the-key", kBanner, kInterstitial, kRewarded});
        EXPECT_EQ(sdk->consentAtInitialize, agreed) << "told before the SDK starts";
        testing_support::AnswerAgreementCard(!agreed);
        EXPECT_EQ(sdk->consent, !agreed) << "a change of mind is passed on at once";
    }
    sdk->onInitialized.Raise();
    // The lines are compared with this count rather than with zero, so only what the two payments
    // below add matters.
    size_t before = revenue->lines().size();
    testing_support::AnswerAgreementCard(false);
    sdk->interstitial.onRevenuePaid.Raise(kInterstitial, Info(kInterstitial));
    EXPECT_EQ(revenue->lines().size(), before) << "no attribution line while declined";
    testing_support::AnswerAgreementCard(true);
    sdk->interstitial.onRevenuePaid.Raise(kInterstitial, Info(kInterstitial));
    EXPECT_EQ(revenue->lines().size(), before + 1);
}

// The delay doubles from 2 s and stops growing at 64 s, while the attempt counter goes on: the
// sixth and seventh failures both wait 64 s, yet the counter ends at 7.
TEST_F(MaxNetworkTest, FailedLoadsRetryAfterGrowingDelaysThatASuccessResets) {
    el::log::Capture log;
    std::vector<std::uint64_t> failedAt;
    for (int i = 0; i < 7; ++i) {
        failedAt.push_back(engine.time().frameCount());
        sdk->interstitial.onLoadFailed.Raise(kInterstitial, el::AdErrorCode::NoFill);
        // 65 s is 3900 frames, just past the longest delay of 3840, so each retry has been made
        // before the next failure is raised.
        Frames(65 * 60);
    }
    std::vector<std::uint64_t> retries = sdk->LoadFrames(kInterstitial);
    // Stops the test here on a wrong count, as the loop below indexes `retries` up to 6.
    ASSERT_EQ(retries.size(), 7u);
    int seconds[] = {2, 4, 8, 16, 32, 64, 64};
    // At 60 frames a second the third failure, for example, must be followed by a load exactly 8 *
    // 60 = 480 frames later.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(retries[i] - failedAt[i], seconds[i] * 60u) << "failure " << i + 1;
    EXPECT_EQ(log.Count("Interstitial failed to load with error code: NoFill"), 7);
    EXPECT_EQ(max->interstitialRetryAttempt, 7);
    EXPECT_TRUE(sdk->LoadFrames(kRewarded).empty()) << "the rewarded counter is its own";
    EXPECT_EQ(max->rewardedRetryAttempt, 0);

    sdk->interstitial.onLoaded.Raise(kInterstitial, Info(kInterstitial));
    EXPECT_EQ(log.Count("Interstitial loaded"), 1);
    EXPECT_EQ(max->interstitialRetryAttempt, 0);
    std::uint64_t failed = engine.time().frameCount();
    sdk->interstitial.onLoadFailed.Raise(kInterstitial, el::AdErrorCode::NetworkError);
    // 180 frames leave room for the first delay of 120 but not for the second of 240, so a counter
    // that had not been reset would show no new load in time.
    Frames(3 * 60);
    EXPECT_EQ(sdk->LoadFrames(kInterstitial).back() - failed, 120u) << "2 s again";
}

// The canceled callback also runs when a watched advertisement closes, after the finished one, so
// a caller cannot take it to mean that no reward was earned. Each event is raised twice to show
// that the callbacks run once, while the logging and the loading follow every event.
TEST_F(MaxNetworkTest, AWatchedRewardedAdDeliversFinishedThenCanceledEachOnce) {
    sdk->rewardedReady = true;
    Outcome outcome;
    ASSERT_TRUE(max->ShowRewarded(outcome.Finished(), outcome.Canceled()));
    EXPECT_EQ(sdk->calls, std::vector<std::string>{std::string("show ") + kRewarded});
    el::log::Capture log;
    sdk->rewarded.onDisplayed.Raise(kRewarded, Info(kRewarded));
    sdk->rewarded.onReceivedReward.Raise(kRewarded, {"coins", 1}, Info(kRewarded));
    sdk->rewarded.onReceivedReward.Raise(kRewarded, {"coins", 1}, Info(kRewarded));
    EXPECT_EQ(outcome.finished, 1) << "the slot is emptied when it fires";
    EXPECT_EQ(outcome.canceled, 0);
    sdk->rewarded.onHidden.Raise(kRewarded, Info(kRewarded));
    sdk->rewarded.onHidden.Raise(kRewarded, Info(kRewarded));
    EXPECT_EQ(outcome.canceled, 1);
    EXPECT_EQ(sdk->LoadFrames(kRewarded).size(), 2u) << "every close asks for the next load";
    EXPECT_EQ(log.Count("Rewarded ad displayed"), 1);
    EXPECT_EQ(log.Count("Rewarded ad received reward"), 2);
    EXPECT_EQ(log.Count("Rewarded ad dismissed"), 2);
}

// A failed display is handled apart from a failed load: it asks for a new load without touching
// the retry counter.
TEST_F(MaxNetworkTest, ARewardedDisplayFailureReachesTheCanceledCallbackOnce) {
    sdk->rewardedReady = true;
    Outcome outcome;
    max->ShowRewarded(outcome.Finished(), outcome.Canceled());
    el::log::Capture log;
    sdk->rewarded.onDisplayFailed.Raise(kRewarded, el::AdErrorCode::DisplayFailed, Info(kRewarded));
    sdk->rewarded.onDisplayFailed.Raise(kRewarded, el::AdErrorCode::DisplayFailed, Info(kRewarded));
    EXPECT_EQ(outcome.canceled, 1);
    EXPECT_EQ(log.Count("Rewarded ad failed to display with error code: DisplayFailed"), 2);
    // No frame is played in this test, so a load put off by even one frame would be missing from
    // the count.
    EXPECT_EQ(sdk->LoadFrames(kRewarded).size(), 2u) << "at once, without a delay";
    EXPECT_EQ(max->rewardedRetryAttempt, 0);
}

// For this format being displayed is what counts as finished, and the close only brings the next
// load. The outcome adds up over three shows: the refused one gives the first cancel, the
// displayed one the single finish, and the one that fails to display the second cancel.
TEST_F(MaxNetworkTest, AnInterstitialFinishesWhenDisplayedAndItsCloseReportsNothing) {
    Outcome outcome;
    EXPECT_FALSE(max->ShowInterstitial(outcome.Finished(), outcome.Canceled()));
    EXPECT_EQ(outcome.canceled, 1) << "nothing ready: canceled at once";
    sdk->interstitialReady = true;
    EXPECT_TRUE(max->ShowInterstitial(outcome.Finished(), outcome.Canceled()));
    sdk->interstitial.onDisplayed.Raise(kInterstitial, Info(kInterstitial));
    sdk->interstitial.onDisplayed.Raise(kInterstitial, Info(kInterstitial));
    sdk->interstitial.onHidden.Raise(kInterstitial, Info(kInterstitial));
    EXPECT_EQ(outcome.finished, 1);
    EXPECT_EQ(outcome.canceled, 1);
    EXPECT_EQ(sdk->LoadFrames(kInterstitial).size(), 1u) << "the close asks for the next load";

    // The fake stays ready after a show, so this one goes through and fills the callback slots
    // afresh.
    EXPECT_TRUE(max->ShowInterstitial(outcome.Finished(), outcome.Canceled()));
    sdk->interstitial.onDisplayFailed.Raise(kInterstitial, el::AdErrorCode::DisplayFailed,
                                            Info(kInterstitial));
    EXPECT_EQ(outcome.canceled, 2);
}

// A refused rewarded show differs from a refused interstitial: it returns false and runs neither
// callback, where the interstitial also runs the canceled one. The rewarded interstitial returns
// true and still runs neither, so its result does not promise a callback.
TEST_F(MaxNetworkTest, ReadinessIsEitherFormatAndTheRewardedInterstitialIsInert) {
    EXPECT_FALSE(max->IsReadyNetwork());
    sdk->rewardedReady = true;
    EXPECT_TRUE(max->IsReadyNetwork()) << "only the rewarded advertisement is loaded";
    Outcome outcome;
    EXPECT_TRUE(max->ShowRewardedInterstitialAd(outcome.Finished(), outcome.Canceled()));
    EXPECT_EQ(outcome.finished + outcome.canceled, 0);
    sdk->rewardedReady = false;
    EXPECT_FALSE(max->ShowRewarded(outcome.Finished(), outcome.Canceled()));
    EXPECT_EQ(outcome.finished + outcome.canceled, 0) << "refused without a callback";
}

TEST_F(MaxNetworkTest, EachShowAndEachPaidRevenueSendsOneShowEvent) {
    // Nothing is ready here, so the show is refused and its event carries "False"; the null
    // callbacks must be tolerated on this path too.
    max->ShowInterstitial(nullptr, nullptr);
    sdk->rewardedReady = true;
    max->ShowRewarded(nullptr, nullptr);
    sdk->interstitial.onRevenuePaid.Raise(kInterstitial, Info(kInterstitial, "next"));
    sdk->rewarded.onRevenuePaid.Raise(kRewarded, Info(kRewarded));
    sdk->banner.onRevenuePaid.Raise(kBanner, Info(kBanner));
    // The whole list is compared, in order. A show writes "False" or "True" and leaves the
    // connection empty, while paid revenue writes lower-case "true" for both, so the spelling
    // tells the two sources apart. The banner's payment adds no event here, only an attribution
    // line.
    EXPECT_EQ(events->lines(),
              (std::vector<std::string>{
                  R"({"event": "show_interstitial_ads", "params": [["has_ads", "False"], )"
                  R"(["internet_available", ""], ["placement", ""]]})",
                  R"({"event": "show_rewarded_ads", "params": [["has_ads", "True"], )"
                  R"(["internet_available", ""], ["placement", ""]]})",
                  R"({"event": "show_interstitial_ads", "params": [["has_ads", "true"], )"
                  R"(["internet_available", "true"], ["placement", "next"]]})",
                  R"({"event": "show_rewarded_ads", "params": [["has_ads", "true"], )"
                  R"(["internet_available", "true"], ["placement", ""]]})",
              }));
    ASSERT_EQ(revenue->lines().size(), 3u) << "the banner's revenue too";
    EXPECT_EQ(revenue->lines()[0],
              R"({"adRevenue":{"source":"applovin_max_sdk","revenue":0.25,"currency":"USD",)"
              R"("network":"SomeNetwork","adUnit":"000000000000000i","placement":"next"}})");
}

// The failure leaves a retry due after 120 frames, and the adapter is destroyed before then.
// Playing 180 frames passes that moment, so a retry that outlived its adapter would show up as a
// load.
TEST_F(MaxNetworkTest, ARetryDueAfterTheAdapterIsGoneDoesNothing) {
    sdk->interstitial.onLoadFailed.Raise(kInterstitial, el::AdErrorCode::NoFill);
    max.reset();
    Frames(3 * 60);
    EXPECT_TRUE(sdk->LoadFrames(kInterstitial).empty());
    // No expectation follows, as the SDK outlives the adapter and the point is that raising its
    // event no longer calls into the destroyed object.
    sdk->interstitial.onLoadFailed.Raise(kInterstitial, el::AdErrorCode::NoFill);  // unsubscribed
}

}  // namespace
}  // namespace exitlane::testing
