// The ad test panel on the whole advertising chain: its buttons reach the ad manager, the
// mediation adapter and the local network, and its callbacks log what came of it.

#include "ads/ad_test.h"
#include "ads/max_network.h"

#include "ads/ads_fixture.h"
#include "platform/build_config.h"
#include "platform/service_slot.h"

namespace exitlane::testing {
namespace {

class AdTestPanel : public AdManagerTest {
protected:
    AdTestPanel() {
        el::BuildConfig config;
        config.ads = {
            std::string(86, 'k'), "000000000000000b", "000000000000000i", "000000000000000r", {}};
        el::InstallBuildConfig(config);
        engine.input().SetScreenSize(1080, 1920);
        ads = &engine.scene().CreateObject("AdManager").AddComponent<AdManager>();
        engine.scene().CreateObject("AdTest").AddComponent<AdTest>();
        Frames(62);  // the network initialised and both formats loaded
    }

    /// Taps the panel's button whose rectangle starts at GUI height `top`.
    void Tap(float top) {
        el::Vec2 centre{540, 1920 - (top + 100)};
        engine.input().QueuePress(centre);
        Frames(1);
        engine.input().QueueRelease(centre);
        Frames(1);
    }
};

TEST_F(AdTestPanel, FullLogsWhenTheInterstitialIsDisplayedAndIsPacedAfterwards) {
    ads->nextAdTime = 0;
    el::log::Capture log;
    Tap(250);
    Frames(1);
    EXPECT_EQ(log.Count("full - onFinished"), 1);
    EXPECT_TRUE(engine.scene().FindObject("Ad")) << "the advertisement is on the screen";
    Tap(250);  // the advertisement takes the screen's presses, the panel's buttons still work
    EXPECT_EQ(log.Count("full - on Canceled"), 1);
}

TEST_F(AdTestPanel, FulRewardedWithNothingLoadedLogsNoneOfTheCallbacks) {
    el::ScopedInstall<el::AdSdk> fresh(nullptr);
    static_cast<el::LocalAdNetwork&>(el::Ads()).settings.fill = 0;
    ads->adNetwork = std::make_unique<MaxNetwork>(MaxNetwork::ConfiguredUnits());
    Frames(62);
    el::log::Capture log;
    Tap(500);
    for (const char* text :
         {"full - onFinished", "full - on Canceled", "reward - onFinished", "reward - on Canceled"})
        EXPECT_EQ(log.Count(text), 0) << text;
    EXPECT_FALSE(ads->AdsShowing());
}

TEST_F(AdTestPanel, BannerShowsTheStrip) {
    Tap(50);
    EXPECT_TRUE(engine.scene().FindObject("Banner"));
}

}  // namespace
}  // namespace exitlane::testing
