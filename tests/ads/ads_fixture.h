#pragma once
// The ad manager on a headless engine, with an adapter that answers as the test says and keeps
// the callbacks it was given, so that a test can play the network's part.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "engine/engine.h"
#include "platform/analytics.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "support/outside_services.h"

namespace exitlane::testing {

/// An adapter that accepts or refuses as told and keeps the callbacks of the last show.
class FakeNetwork : public IAdMyNetwork {
public:
    bool acceptInterstitial = true;
    bool acceptRewarded = true;
    bool ready = true;
    MyCallbackDelegate finished, canceled;
    std::vector<std::string> calls;

    bool ShowRewarded(MyCallbackDelegate f, MyCallbackDelegate c) override {
        return Keep("rewarded", f, c, acceptRewarded);
    }
    bool ShowRewardedInterstitialAd(MyCallbackDelegate f, MyCallbackDelegate c) override {
        return Keep("rewarded interstitial", f, c, true);
    }
    bool ShowInterstitial(MyCallbackDelegate f, MyCallbackDelegate c) override {
        return Keep("interstitial", f, c, acceptInterstitial);
    }
    bool ShowBanner() override {
        calls.push_back("banner");
        return true;
    }
    void HideBanner() override { calls.push_back("hide banner"); }
    std::string GetName() const override { return "Fake"; }
    bool IsReadyNetwork() const override { return ready; }

    /// Plays the network's report: invokes the kept callback, if any.
    static void Report(const MyCallbackDelegate& callback) {
        if (callback)
            callback();
    }

private:
    bool Keep(const char* what, MyCallbackDelegate f, MyCallbackDelegate c, bool accept) {
        calls.push_back(what);
        finished = std::move(f);
        canceled = std::move(c);
        return accept;
    }
};

/// Counts how often each of a request's callbacks was invoked.
struct Outcome {
    int finished = 0, canceled = 0, problem = 0;
    MyCallbackDelegate Finished() {
        return [this] { ++finished; };
    }
    MyCallbackDelegate Canceled() {
        return [this] { ++canceled; };
    }
    MyCallbackDelegate Problem() {
        return [this] { ++problem; };
    }
};

class AdManagerTest : public ::testing::Test {
protected:
    AdManagerTest() {
        testing_support::ResetOutsideServices();
        el::InstallPrefs(el::PreferenceStore::OpenInMemory());
        el::InstallClock(
            std::make_unique<el::ManualClock>(*el::ParseIsoDateTime("2024-03-05T13:05:09"), 0));
        auto analytics = std::make_unique<el::LocalAnalytics>();
        events = analytics.get();
        el::InstallAnalytics(std::move(analytics));
    }
    ~AdManagerTest() override {
        testing_support::ResetOutsideServices();
        el::InstallClock(nullptr);
        el::InstallPrefs(nullptr);
    }

    /// The manager after its first frame, on the fake adapter.
    AdManager& Manager() {
        ads = &engine.scene().CreateObject("AdManager").AddComponent<AdManager>();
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

    el::Engine engine;
    el::LocalAnalytics* events = nullptr;
    AdManager* ads = nullptr;
    FakeNetwork* network = nullptr;
};

}  // namespace exitlane::testing
