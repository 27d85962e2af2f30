// The services' start-up: the dependency check, the crash reporter's switch, remote configuration
// with its defaults, fetch and activation, and the log lines of every outcome.

#include "analytics/firebase_init.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "platform/clock.h"
#include "platform/crash_reporter.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/prefs.h"
#include "platform/service_slot.h"
#include "support/outside_services.h"
#include "support/temp_folder.h"

namespace exitlane {
namespace {

/// A remote configuration whose fetch ends as the test says, on the next frame.
class ScriptedRemoteConfig : public el::RemoteConfigService {
public:
    // What the next fetch reports, read when the posted callback runs and not when the fetch is
    // asked for.
    el::TaskOutcome outcome = el::TaskOutcome::Completed;
    el::ConfigInfo info;
    // Differs from the default of 30 that the tests expect, so the value read back tells whether
    // the activation took place.
    std::int64_t activated = 45;

    // The defaults are kept but reported as Faulted. The tests with this service still expect
    // "RemoteConfig configured and ready!" next, so the start-up must go on whatever this callback
    // says.
    void SetDefaultsAsync(Values defaults, std::function<void(el::TaskOutcome)> done) override {
        _defaults = std::move(defaults);
        el::PostToMainThread([done] { done(el::TaskOutcome::Faulted); });
    }
    void FetchAsync(double cacheExpirySeconds, std::function<void(el::TaskOutcome)> done) override {
        EXPECT_EQ(cacheExpirySeconds, 0) << "every fetch goes to the service";
        // The task holds a bare `this`, so the installed service has to live until the next frame
        // has run its posts.
        el::PostToMainThread([this, done] { done(outcome); });
    }
    el::ConfigInfo Info() const override { return info; }
    void ActivateAsync(std::function<void(el::TaskOutcome)> done) override {
        // `_active` turns true inside the posted task, just before the callback, so GetLong gives
        // the default until then and the caller can read the new value from within `done`.
        el::PostToMainThread([this, done] {
            _active = true;
            done(el::TaskOutcome::Completed);
        });
    }
    std::int64_t GetLong(std::string_view key) const override {
        // Before activation the key has to be among the defaults, since the result of `find` is
        // used directly. After it, the key no longer matters and `activated` is the answer.
        return _active ? activated : _defaults.find(key)->second;
    }

private:
    Values _defaults;
    bool _active = false;
};

class FirebaseInitTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the answer on the card goes into the
    // in-memory preferences and the platform gets a folder that exists.
    FirebaseInitTest() {
        testing_support::AnswerAgreementCard();
        el::InstallServices(std::make_unique<el::LocalServicePlatform>(folder.path(), true));
    }
    // The switch is static and outlives the fixture. Turning it off here keeps a test that enabled
    // it from deciding what the next one sees.
    ~FirebaseInitTest() override { el::CrashReporter::SetCrashCollectionEnabled(false); }
    // The scene owns the component, so the reference is good for as long as the engine keeps the
    // object.
    FirebaseInit& Add() {
        return engine.scene().CreateObject("FirebaseInit").AddComponent<FirebaseInit>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(1.0 / 60);
    }
    // Each line becomes its level name, a space and its text, such as "info Fetching data...".
    // Comparing the whole vector then checks level, wording, order and number of lines in one go.
    std::vector<std::string> Texts(const el::log::Capture& log) {
        std::vector<std::string> texts;
        for (const auto& line : log.lines())
            texts.push_back(std::string(el::LogLevelName(line.level)) + " " + line.text);
        return texts;
    }

    // Declared first and so destroyed last: the engine goes before the clock, the preferences and
    // the services, and the folder goes after all of them.
    el::testing::TempFolder folder;
    testing_support::FreshOutsideServices _services;
    el::ScopedInstall<el::PreferenceStore> _prefs{el::PreferenceStore::OpenInMemory()};
    // The fixed time makes log lines with a time in them comparable as text: the first test
    // expects its last fetch at 13:05:09 on that day.
    el::ScopedInstall<el::Clock> _clock{
        std::make_unique<el::ManualClock>(*el::ParseIsoDateTime("2024-03-05T13:05:09"), 0)};
    el::Engine engine;
};

TEST_F(FirebaseInitTest, TheIntervalIs30UntilAFetchedValueIsActivated) {
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // service reads it.
    std::ofstream(folder.path() / "remote.json") << R"({"show_interstitial_ads_interval": 45})";
    el::InstallRemoteConfig(std::make_unique<el::LocalRemoteConfig>(folder.path() / "remote.json"));
    el::log::Capture log;
    FirebaseInit& init = Add();
    std::vector<std::int64_t> intervals;
    std::vector<bool> settled;
    // Both values are sampled after each single frame, so index 0 is frame 1 and a step that comes
    // a frame early or late changes the vectors.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        intervals.push_back(FirebaseInit::GetShowInterestialAdsInterval());
        settled.push_back(FirebaseInit::startupSettled);
    }
    // Frame 1 starts the check; 2 answers it and sets the defaults; 3 starts the fetch, which
    // lands on 4 and is activated; the activation reports on 5, and the start-up has settled.
    EXPECT_EQ(intervals, (std::vector<std::int64_t>{30, 30, 30, 45, 45, 45}));
    // Settling comes one frame after the new interval: on frame 4 the interval is 45 already while
    // this is still false, and it turns true on frame 5 when the activation reports.
    EXPECT_EQ(settled, (std::vector<bool>{false, false, false, false, true, true}));
    EXPECT_EQ(init.dependencyStatus, el::DependencyStatus::Available);
    EXPECT_TRUE(FirebaseInit::firebaseIsInitialized);
    EXPECT_TRUE(FirebaseInit::remoteConfigIsInitialized);
    EXPECT_TRUE(el::CrashReporter::IsCrashCollectionEnabled());
    EXPECT_EQ(Texts(log), (std::vector<std::string>{
                              "warning FirebaseApp is initialized",
                              "info RemoteConfig configured and ready!",
                              "info Fetching data...",
                              "info Fetch completed successfully!",
                              "info Remote data loaded and ready (last fetch time "
                              "2024-03-05 13:05:09).",
                              "info SHOW_INTERESTIAL_ADS_INTERVAL: 45",
                          }));
}

TEST_F(FirebaseInitTest, AFailedDependencyCheckIsLoggedOnceAndLeavesEverythingOff) {
    // Takes the place of the platform from the constructor. Nothing here creates the "gone"
    // folder, and that is what makes the check answer UnavailableMissing.
    el::InstallServices(std::make_unique<el::LocalServicePlatform>(folder.path() / "gone", true));
    el::log::Capture log;
    FirebaseInit& init = Add();
    // Far more frames than the check needs, so a check that was repeated or logged again would add
    // lines to the capture.
    Frames(10);
    EXPECT_EQ(Texts(log),
              std::vector<std::string>{"error Could not resolve all Firebase dependencies: "
                                       "UnavailableMissing"});
    EXPECT_EQ(init.dependencyStatus, el::DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(FirebaseInit::firebaseIsInitialized);
    EXPECT_FALSE(el::CrashReporter::IsCrashCollectionEnabled());
    EXPECT_EQ(FirebaseInit::GetShowInterestialAdsInterval(), 30);
    // Settled means that the start-up has come to an end, not that it succeeded. Here it is true
    // while `firebaseIsInitialized` is false.
    EXPECT_TRUE(FirebaseInit::startupSettled) << "the ad manager need not wait for the services";
}

TEST_F(FirebaseInitTest, EveryFetchOutcomeHasItsLogLinesAndOnlySuccessActivates) {
    using el::FetchFailureReason;
    using el::LastFetchStatus;
    using el::TaskOutcome;
    // `lines` holds just what follows the three lines common to all cases. Two cases share
    // Faulted, Failure and Error and differ in `error` alone: the one that gives a cause expects
    // it in a warning.
    struct Case {
        TaskOutcome outcome;
        LastFetchStatus status;
        FetchFailureReason reason;
        std::vector<std::string> lines;
        std::int64_t interval;
        std::string error = "";
    } cases[] = {
        {TaskOutcome::Canceled,
         LastFetchStatus::Pending,
         FetchFailureReason::Invalid,
         {"info Fetch canceled.", "info Latest Fetch call still pending."},
         30},
        {TaskOutcome::Faulted,
         LastFetchStatus::Failure,
         FetchFailureReason::Error,
         {"info Fetch encountered an error.", "info Fetch failed for unknown reason"},
         30},
        {TaskOutcome::Faulted,
         LastFetchStatus::Failure,
         FetchFailureReason::Error,
         {"info Fetch encountered an error.",
          "warning Fetch failed: remote.json: cannot be read: No such file or directory"},
         30,
         "remote.json: cannot be read: No such file or directory"},
        {TaskOutcome::Faulted,
         LastFetchStatus::Failure,
         FetchFailureReason::Throttled,
         {"info Fetch encountered an error.", "info Fetch throttled until 2024-03-05 14:00:00"},
         30},
        {TaskOutcome::Faulted,
         LastFetchStatus::Failure,
         FetchFailureReason::Invalid,
         {"info Fetch encountered an error."},
         30},
        {TaskOutcome::Completed,
         LastFetchStatus::Success,
         FetchFailureReason::Invalid,
         {"info Fetch completed successfully!",
          "info Remote data loaded and ready (last fetch time 2024-03-05 13:00:00).",
          "info SHOW_INTERESTIAL_ADS_INTERVAL: 45"},
         45},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh services, so an interval of 45 activated in one case cannot
        // be taken for the result of another.
        testing_support::FreshOutsideServices fresh;
        el::InstallServices(std::make_unique<el::LocalServicePlatform>(folder.path(), true));
        auto config = std::make_unique<ScriptedRemoteConfig>();
        config->outcome = c.outcome;
        // The two times differ so that a mix-up shows: the throttled case must print 14:00:00, the
        // end of the throttling, and the completed case 13:00:00, the time of the fetch.
        config->info = {c.status, c.reason, *el::ParseIsoDateTime("2024-03-05T14:00:00"),
                        *el::ParseIsoDateTime("2024-03-05T13:00:00"), c.error};
        el::InstallRemoteConfig(std::move(config));
        el::Engine run;
        run.scene().CreateObject("FirebaseInit").AddComponent<FirebaseInit>();
        el::log::Capture log;
        // The start-up settles on frame 5 in the first test, so eight frames leave room for the
        // fetch's callback and, after a success, for the activation.
        for (int i = 0; i < 8; ++i)
            run.Frame(1.0 / 60);
        std::vector<std::string> expected = {"warning FirebaseApp is initialized",
                                             "info RemoteConfig configured and ready!",
                                             "info Fetching data..."};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(Texts(log), expected);
        // The Completed case alone expects 45. The others never reach the activation and stay at
        // the default of 30.
        EXPECT_EQ(FirebaseInit::GetShowInterestialAdsInterval(), c.interval);
    }
}

TEST_F(FirebaseInitTest, ASecondInstanceStartsNothingOnceTheServicesAreUp) {
    el::InstallRemoteConfig(std::make_unique<ScriptedRemoteConfig>());
    Add();
    Frames(8);
    // The capture opens after the first instance has settled, so a line found in it could come
    // only from the start-up being run again.
    el::log::Capture log;
    engine.scene().CreateObject("Another").AddComponent<FirebaseInit>();
    Frames(8);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FirebaseInitTest, CrashReportsFollowTheAgreementAndAWithdrawalDeletesWhatWasRecorded) {
    namespace fs = std::filesystem;
    // The report folder is made and filled by hand, which gives the test a crash report without a
    // crash.
    const fs::path crashes = el::CrashReporter::ReportFolder(folder.path());
    fs::create_directories(crashes);
    std::ofstream(crashes / "crash-1-2.txt") << "signal 11\n";
    el::CrashReporter::SetUp(folder.path(), "exitlane test");
    el::OpenLocalAnalytics(folder.path());
    el::OpenLocalAttribution(folder.path());
    // Sent while the constructor's agreement still holds, so there are recorded events for the
    // later refusal to delete.
    el::Analytics().LogEvent("screen", {{"name", "shop"}});
    el::Attribution().TrackEvent("ls7k2q");

    // A player from before the card, who now declines on it.
    el::InstallPrefs(el::PreferenceStore::OpenInMemory());
    Add();
    Frames(3);
    ASSERT_TRUE(FirebaseInit::firebaseIsInitialized);
    EXPECT_FALSE(el::CrashReporter::IsCrashCollectionEnabled()) << "no answer yet";
    // The effects are checked with no frame in between, so the answer itself has to delete the
    // files and not some later update.
    testing_support::AnswerAgreementCard(false);
    EXPECT_FALSE(fs::exists(folder.path() / el::kAnalyticsFileName)) << "what came before goes";
    EXPECT_TRUE(fs::is_empty(crashes));
    // Put back after the deletion, so that the withdrawal below finds one report from before the
    // agreement and one from after it.
    std::ofstream(crashes / "crash-1-2.txt") << "signal 11\n";

    testing_support::AnswerAgreementCard(true);
    EXPECT_TRUE(el::CrashReporter::IsCrashCollectionEnabled()) << "agreed: on at once";
    el::Analytics().LogEvent("screen", {{"name", "shop"}});
    el::Attribution().TrackEvent("ls7k2q");
    std::ofstream(crashes / "crash-3-4.txt") << "signal 6\n";
    // Shows that there is a file to lose. Without this the check after the withdrawal would also
    // pass if nothing had been written.
    ASSERT_TRUE(fs::exists(folder.path() / el::kAnalyticsFileName));

    testing_support::AnswerAgreementCard(false);
    EXPECT_FALSE(el::CrashReporter::IsCrashCollectionEnabled());
    EXPECT_FALSE(fs::exists(folder.path() / el::kAnalyticsFileName));
    EXPECT_FALSE(fs::exists(folder.path() / el::kAttributionFileName));
    EXPECT_TRUE(fs::is_empty(crashes));
}

}  // namespace
}  // namespace exitlane
