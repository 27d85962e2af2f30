#pragma once
// The ad manager on a headless engine, on the fake adapter of support/fake_ad_network.h.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "engine/engine.h"
#include "platform/analytics.h"
#include "platform/build_config.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/service_slot.h"
#include "support/fake_ad_network.h"
#include "support/outside_services.h"

namespace exitlane::testing {

class AdManagerTest : public ::testing::Test {
protected:
    AdManagerTest() {
        testing_support::AnswerAgreementCard();
        auto analytics = std::make_unique<el::LocalAnalytics>();
        events = analytics.get();
        el::InstallAnalytics(std::move(analytics));
    }

    /// The manager after its first frame, on the fake adapter.
    AdManager& Manager() {
        ads = &engine.scene().CreateObject("AdManager").AddComponent<AdManager>();
        // The fake goes in after the first frame, so nothing set up in that frame can replace it.
        Frames(1);
        auto fake = std::make_unique<FakeNetwork>();
        network = fake.get();
        ads->adNetwork = std::move(fake);
        return *ads;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(1.0 / 60);
    }
    float Now() { return static_cast<float>(engine.time().time()); }

    // Ahead of the engine, so that the scene is gone before they go back.
    testing_support::FreshOutsideServices _services;
    el::ScopedInstall<el::PreferenceStore> _prefs{el::PreferenceStore::OpenInMemory()};
    el::ScopedInstall<el::Clock> _clock{
        std::make_unique<el::ManualClock>(*el::ParseIsoDateTime("2024-03-05T13:05:09"), 0)};
    el::ScopedInstall<el::BuildConfig> _config{nullptr};
    el::Engine engine;
    el::LocalAnalytics* events = nullptr;
    AdManager* ads = nullptr;
    FakeNetwork* network = nullptr;
};

}  // namespace exitlane::testing
