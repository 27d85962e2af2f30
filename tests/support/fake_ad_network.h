#pragma once
// A network adapter that answers as the test says and keeps the callbacks it was given, so that a
// test can play the network's part; and a counter of a request's callbacks.

#include <string>
#include <vector>

#include "ads/ad_my_network.h"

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

}  // namespace exitlane::testing
