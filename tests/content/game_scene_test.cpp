// The game's scene: the ad manager starts once the outside services have settled, and at the
// latest a few seconds into the run when the configuration fetch is never answered.

#include "content/game_scene.h"

#include <gtest/gtest.h>

#include "ads/ad_manager.h"
#include "engine/engine.h"
#include "platform/main_thread.h"
#include "platform/prefs.h"
#include "platform/remote_config.h"
#include "platform/service_slot.h"
#include "platform/services.h"
#include "support/outside_services.h"
#include "support/temp_folder.h"

namespace exitlane {
namespace {

/// A configuration service whose fetch never comes back, as a server that never answers.
class UnansweredRemoteConfig : public el::RemoteConfigService {
public:
    void SetDefaultsAsync(Values, std::function<void(el::TaskOutcome)> done) override {
        el::PostToMainThread([done] { done(el::TaskOutcome::Completed); });
    }
    void FetchAsync(double, std::function<void(el::TaskOutcome)>) override {}
    el::ConfigInfo Info() const override { return {}; }
    void ActivateAsync(std::function<void(el::TaskOutcome)>) override {}
    std::int64_t GetLong(std::string_view) const override { return 0; }
};

TEST(GameScene, AFetchNeverAnsweredLeavesTheRunWithAdvertisementsAfterTenSeconds) {
    el::testing::TempFolder folder;
    testing_support::FreshOutsideServices outside;
    // The services' check passes, so the start-up goes on to the fetch, which never comes back.
    el::ScopedInstall<el::ServicePlatform> services{
        std::make_unique<el::LocalServicePlatform>(folder.path(), true)};
    el::ScopedInstall<el::RemoteConfigService> config{std::make_unique<UnansweredRemoteConfig>()};
    el::ScopedInstall<el::PreferenceStore> prefs{nullptr};
    testing_support::AnswerAgreementCard();
    el::Engine engine;
    engine.input().SetScreenSize(540, 960);
    ASSERT_TRUE(BuildGameScene(engine.scene(), {}));
    auto seconds = [&](double s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i)
            engine.Frame(1.0 / 60);
    };
    seconds(9.5);
    EXPECT_FALSE(FirebaseInit::startupSettled);
    EXPECT_EQ(AdManager::Instance(), nullptr) << "waits for the configuration a while";
    seconds(1);
    EXPECT_NE(AdManager::Instance(), nullptr);
}

}  // namespace
}  // namespace exitlane
