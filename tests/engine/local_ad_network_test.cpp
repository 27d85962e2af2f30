// The local ad network: loads with a latency and a fill rate, the full-screen advertisement drawn
// over the game with its countdown and close button, the banner strip, and the switches that make
// loads and displays fail.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui_layout.h"
#include "platform/ad_sdk.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace el {
namespace {

// Steps an engine frame by frame and checks which events the local ad network raises, in what
// order and at which frame. The fixture turns the network's events into strings such as "rewarded
// loaded@61", so one expected list fixes order and timing together. Most tests call Start first,
// then load, run frames, show, and look up or click the objects drawn in the scene. The frame
// count runs on through a test, so changing one Frames call shifts the later expectations.
constexpr const char* kUnit = "0123456789abcdef";
constexpr int kWidth = 1080, kHeight = 1920;

class LocalAdNetworkTest : public ::testing::Test {
protected:
    LocalAdNetworkTest() {
        // Bounds lays objects out for this same size, so a centre it finds is a valid point for
        // the input that Click queues.
        engine.input().SetScreenSize(kWidth, kHeight);
        // Two seconds are 120 frames at the step Frames uses; an advertisement shown at frame 61
        // ends its countdown at 181.
        network.settings.adLength = 2;
        Record(network.interstitial, "interstitial");
        Record(network.rewarded, "rewarded");
        // Subscribed outside Record, which holds only what both full-screen formats have in
        // common; the interstitial is not expected to grant a reward.
        network.rewarded.onReceivedReward.Subscribe(
            [this](const std::string&, const AdReward&, const AdInfo&) {
                Note("rewarded reward");
            });
        network.banner.onLoaded.Subscribe(
            [this](const std::string&, const AdInfo&) { Note("banner loaded"); });
        network.banner.onRevenuePaid.Subscribe(
            [this](const std::string&, const AdInfo&) { Note("banner revenue"); });
        network.onInitialized.Subscribe([this] { Note("initialized"); });
    }

    // The parameter hides the member of the same name: Subscribe goes to the network's events,
    // while Note writes to the fixture's list. The handlers copy `format`, because they run long
    // after this call has returned.
    void Record(FullScreenAdEvents& events, std::string format) {
        events.onLoaded.Subscribe([=, this](const std::string& unit, const AdInfo& info) {
            EXPECT_EQ(unit, kUnit);
            EXPECT_EQ(info.adUnitIdentifier, kUnit);
            EXPECT_EQ(info.networkName, LocalAdNetwork::kNetworkName);
            Note(format + " loaded");
        });
        events.onLoadFailed.Subscribe([=, this](const std::string&, AdErrorCode code) {
            Note(format + " load failed " + std::string(AdErrorCodeName(code)));
        });
        events.onDisplayFailed.Subscribe(
            [=, this](const std::string&, AdErrorCode code, const AdInfo&) {
                Note(format + " display failed " + std::string(AdErrorCodeName(code)));
            });
        events.onDisplayed.Subscribe(
            [=, this](const std::string&, const AdInfo&) { Note(format + " displayed"); });
        events.onHidden.Subscribe(
            [=, this](const std::string&, const AdInfo&) { Note(format + " hidden"); });
        events.onRevenuePaid.Subscribe([=, this](const std::string&, const AdInfo& info) {
            // Compared with the setting as it stands when the event arrives, not as it stood at
            // the show.
            EXPECT_EQ(info.revenue, network.settings.revenue);
            Note(format + " revenue");
        });
    }
    void Note(const std::string& what) {
        // The count is read while the event is delivered, so the suffix can be later than the call
        // that caused it: a show at frame 61 is noted as displayed@62.
        events.push_back(what + "@" + std::to_string(engine.time().frameCount()));
    }
    // Thirty of these steps make up the half-second latency, so a load begun at frame 31 ends at
    // frame 61.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(1.0 / 60);
    }
    /// Initialised, after the half-second latency (31 frames).
    void Start() {
        // The key has to be set before Initialize, which does not start the network without one.
        // Clearing the list afterwards drops the "initialized" entry, so tests begin at frame 31
        // with nothing noted.
        network.SetSdkKey("a-key");
        network.Initialize();
        Frames(31);
        events.clear();
    }
    GameObject* Find(std::string_view path) { return engine.scene().FindObject(path); }
    /// The screen rectangle of an object, as laid out now.
    Rect Bounds(const GameObject& object) {
        // An object that cannot be laid out fails the test and gives an empty rectangle, so the
        // missing result is not dereferenced.
        auto element = ui::LayOutOne(object, kWidth, kHeight);
        EXPECT_TRUE(element);
        return element ? element->ScreenBounds() : Rect{};
    }
    /// Presses and releases over the centre of `object`.
    void Click(const GameObject& object) {
        // Press and release get a frame each, so a click takes two frames: begun after frame 181,
        // it is pressed in 182 and released in 183.
        Vec2 centre = Bounds(object).center();
        engine.input().QueuePress(centre);
        Frames(1);
        engine.input().QueueRelease(centre);
        Frames(1);
    }
    // Looks at direct children only and finds inactive ones too, as the close button is fetched
    // while still hidden. Gives null if no name matches.
    GameObject* Child(GameObject& parent, std::string_view name) {
        for (auto& child : parent.children())
            if (child->name == name)
                return child.get();
        return nullptr;
    }

    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // network and outlives it.
    Engine engine;
    LocalAdNetwork network;
    std::vector<std::string> events;
};

TEST_F(LocalAdNetworkTest, InitialisesAfterTheLatencyAndNeverWritesTheKey) {
    // Capturing starts before the key is set, so that lines logged by SetSdkKey are searched as
    // well.
    log::Capture log;
    network.SetSdkKey("the-secret-key");
    Frames(1);
    network.Initialize();
    // Initialize was called at frame 1, and 30 frames of latency lead to 31; the ten frames after
    // that would reveal a second event.
    Frames(40);
    EXPECT_EQ(events, std::vector<std::string>{"initialized@31"});
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
}

TEST_F(LocalAdNetworkTest, WithoutAKeyItDoesNotStart) {
    log::Capture log;
    network.Initialize();
    // A network that has not started still answers a load, and without the latency: the failure
    // arrives in the very next frame.
    network.LoadInterstitial(kUnit);
    Frames(40);
    EXPECT_EQ(log.Count("Ad network: no SDK key was set; the network does not start"), 1);
    EXPECT_EQ(events, std::vector<std::string>{"interstitial load failed NotInitialized@1"});
}

TEST_F(LocalAdNetworkTest, LoadsAreFilledAtTheFillRateAfterTheLatency) {
    Start();
    network.LoadInterstitial(kUnit);
    network.LoadInterstitial(kUnit);  // already loading: one load
    EXPECT_FALSE(network.IsInterstitialReady(kUnit));
    Frames(30);
    EXPECT_EQ(events, std::vector<std::string>{"interstitial loaded@61"});
    EXPECT_TRUE(network.IsInterstitialReady(kUnit));
    EXPECT_FALSE(network.IsRewardedReady(kUnit)) << "each format has its own units";

    events.clear();
    // Fill is 0 when the load starts and 1 when it ends, and the failure switch is set in between.
    // A draw at the start would have given NoFill, so NetworkError shows that the settings are
    // read at the end.
    network.settings.fill = 0;
    network.LoadRewarded(kUnit);
    network.settings.fill = 1;
    network.settings.failNextLoad = true;
    Frames(30);
    EXPECT_EQ(events, std::vector<std::string>{"rewarded load failed NetworkError@91"})
        << "the draw happens when the load ends";
    // The switch serves one load and resets itself; left on, it would turn the NoFill expected
    // below into NetworkError.
    EXPECT_FALSE(network.settings.failNextLoad);

    events.clear();
    network.settings.fill = 0;
    network.LoadRewarded(kUnit);
    Frames(30);
    EXPECT_EQ(events, std::vector<std::string>{"rewarded load failed NoFill@121"});
}

TEST_F(LocalAdNetworkTest, ARewardedAdCountsDownGrantsItsRewardAndClosesOnTheCloseButton) {
    Start();
    network.LoadRewarded(kUnit);
    Frames(30);
    events.clear();
    network.ShowRewarded(kUnit);
    GameObject* ad = Find("Ad");
    ASSERT_TRUE(ad) << "drawn from the frame it is shown";
    EXPECT_FALSE(network.IsRewardedReady(kUnit)) << "a show uses the loaded advertisement up";
    GameObject* close = Child(*ad, "close");
    ASSERT_TRUE(close);
    EXPECT_FALSE(close->activeInHierarchy()) << "not before the countdown has ended";
    // The show was called at frame 61 and its object exists at once, but the events wait for this
    // next frame, 62.
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded displayed@62", "rewarded revenue@62"}));

    // Screen y grows upwards, so the upper half has the larger values; the banner test finds the
    // bottom edge at 0.
    Rect countdown = Bounds(*Child(*ad, "countdown"));
    EXPECT_GT(countdown.x, kWidth / 2) << "top right";
    EXPECT_GT(countdown.y, kHeight / 2);
    events.clear();
    // One frame has already passed since the show, so 119 more complete the 120 of the countdown:
    // 61 + 120 = 181. The reward comes then, without waiting for the close button.
    Frames(119);
    EXPECT_EQ(events, std::vector<std::string>{"rewarded reward@181"});  // 2 s after the show
    EXPECT_TRUE(close->activeInHierarchy());
    Click(*close);
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded reward@181", "rewarded hidden@183"}));
    EXPECT_FALSE(Find("Ad")) << "gone at the end of the frame it was closed in";
}

TEST_F(LocalAdNetworkTest, AnInterstitialOutlastsASceneLoadAndClosesAfterItsCountdown) {
    Start();
    network.LoadInterstitial(kUnit);
    Frames(30);
    network.ShowInterstitial(kUnit);
    engine.scene().LoadScene(0);  // the advertisement survives a scene load
    // Half of the 120 countdown frames, so the button is still hidden; the 60 further down
    // complete them, which shows that the countdown runs on across the scene load.
    Frames(60);
    GameObject* ad = Find("Ad");
    ASSERT_TRUE(ad);
    EXPECT_FALSE(Child(*ad, "close")->activeInHierarchy());
    Frames(60);
    EXPECT_TRUE(Child(*ad, "close")->activeInHierarchy());
}

TEST_F(LocalAdNetworkTest, ShowsThatCannotDisplayFailWithTheirReason) {
    Start();
    network.ShowInterstitial(kUnit);  // nothing loaded
    Frames(1);
    // Both loads start at frame 32 and end at 62, and are reported in the order they were asked
    // for.
    network.LoadInterstitial(kUnit);
    network.LoadRewarded(kUnit);
    Frames(30);
    network.settings.failNextDisplay = true;
    network.ShowInterstitial(kUnit);
    Frames(1);
    EXPECT_FALSE(Find("Ad"));
    EXPECT_FALSE(network.IsInterstitialReady(kUnit)) << "the failed show used it up";
    // The interstitial used up the failure switch, so this show succeeds. Its countdown runs from
    // frame 63 to 183, which keeps it on the screen when the interstitial is shown at 93.
    network.ShowRewarded(kUnit);
    network.LoadInterstitial(kUnit);
    Frames(30);
    network.ShowInterstitial(kUnit);  // the rewarded advertisement is still on the screen
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{
                          "interstitial display failed AdNotReady@32",
                          "interstitial loaded@62",
                          "rewarded loaded@62",
                          "interstitial display failed DisplayFailed@63",
                          "rewarded displayed@64",
                          "rewarded revenue@64",
                          "interstitial loaded@93",
                          "interstitial display failed AlreadyShowing@94",
                      }));
    EXPECT_TRUE(network.IsInterstitialReady(kUnit)) << "a refused show keeps what is loaded";
}

TEST_F(LocalAdNetworkTest, TheBannerIsAStripAtTheBottomCentreInItsColour) {
    Start();
    const Color grey{0.4f, 0.4f, 0.4f, 0.9f};
    network.CreateBanner(kUnit);
    network.SetBannerBackgroundColor(kUnit, grey);
    // The request is remembered: once the load ends at frame 61 the banner appears without a
    // second call.
    network.ShowBanner(kUnit);
    EXPECT_FALSE(Find("Banner")) << "not before it has loaded";
    Frames(30);
    GameObject* banner = Find("Banner");
    ASSERT_TRUE(banner);
    // Revenue is reported one frame after the load, so the second entry needs this frame.
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"banner loaded@61", "banner revenue@62"}));
    GameObject* strip = Child(*banner, "strip");
    Rect bounds = Bounds(*strip);
    EXPECT_EQ(bounds.y, 0);
    EXPECT_FLOAT_EQ(bounds.center().x, kWidth / 2.0f);
    EXPECT_EQ(strip->GetComponent<Image>()->color, grey);
    network.HideBanner(kUnit);
    Frames(1);
    EXPECT_FALSE(Find("Banner"));
}

TEST(AdNetworkSettings, AreSetByNameWithinTheirRange) {
    AdNetworkSettings settings;
    EXPECT_TRUE(settings.Set("fill", 0.5));
    EXPECT_TRUE(settings.Set("ad-length", 3));
    // Switches are set through numbers as well: 1 turns one on, and a value such as 2 is refused.
    EXPECT_TRUE(settings.Set("fail-next-display", 1));
    EXPECT_EQ(settings.fill, 0.5);
    EXPECT_EQ(settings.adLength, 3);
    EXPECT_TRUE(settings.failNextDisplay);
    // A refused Set tests false and carries a message that names the setting and what it accepts.
    EXPECT_EQ(settings.Set("fill", 1.5).error(), "fill must lie between 0 and 1");
    EXPECT_EQ(settings.Set("latency", -1).error(),
              "latency must be a number of seconds between 0 and 3600");
    EXPECT_EQ(settings.Set("fail-next-load", 2).error(), "fail-next-load must be 0 or 1");
    EXPECT_EQ(settings.Set("speed", 1).error(),
              "unknown ad network setting \"speed\" (fill, latency, ad-length, fail-next-load, "
              "fail-next-display, revenue)");
    EXPECT_EQ(settings.fill, 0.5) << "a refused value changes nothing";
}

}  // namespace
}  // namespace el
