/*
 * Runs the start-up of the outside services as a chain of asynchronous steps: dependency check,
 * remote-configuration defaults, fetch, activation. Each step is started from the completion of
 * the one before. The steps that need the component hold a handle to it and stop if it is gone.
 * Progress is kept in static flags, which outlive the component and are read by the rest of the
 * game. Apart from the chain, a subscription applies changes of the player's privacy choice while
 * the component is enabled.
 */
#include "analytics/firebase_init.h"

#include "persistence/privacy_choice.h"
#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/clock.h"
#include "platform/crash_reporter.h"
#include "platform/log.h"

namespace exitlane {

namespace {

/// How the log writes a date and time.
constexpr std::string_view kDateTimeForm = "yyyy-MM-dd HH:mm:ss";

}  // namespace

std::int64_t FirebaseInit::GetShowInterestialAdsInterval() {
    if (!remoteConfigIsInitialized)
        return SHOW_INTERESTIAL_ADS_INTERVAL_DEFAULT;
    return el::RemoteConfig().GetLong(SHOW_INTERESTIAL_ADS_INTERVAL);
}

void FirebaseInit::OnEnable() {
    // The handler is a static function, so it needs no live instance; the token serves only to
    // unsubscribe.
    _onPrivacyChoice = PrivacyChoice::OnChanged.Subscribe(ApplyPrivacyChoice);
}

void FirebaseInit::OnDisable() {
    PrivacyChoice::OnChanged.Unsubscribe(_onPrivacyChoice);
}

void FirebaseInit::ApplyPrivacyChoice(bool agreed) {
    // Collection needs both the agreement and a finished dependency check. If the player agrees
    // before the check is done, this leaves collection off, and the callback in Start reads the
    // stored choice again.
    el::CrashReporter::SetCrashCollectionEnabled(agreed && firebaseIsInitialized);
    if (agreed)
        return;
    el::Analytics().DeleteRecorded();
    el::Attribution().DeleteRecorded();
    el::CrashReporter::DeleteReports();
}

void FirebaseInit::Start() {
    // The flag is static, so a later instance finds it set and skips the whole chain, including
    // the fetch.
    if (firebaseIsInitialized) {
        startupSettled = true;  // the services came up before this instance
        return;
    }
    el::Handle<FirebaseInit> self(this);
    el::Services().CheckAndFixDependenciesAsync([self](el::DependencyStatus status) {
        if (!self)
            return;
        self->dependencyStatus = status;
        if (status == el::DependencyStatus::Available) {
            // From here on GameAnalytics lets events through, and ApplyPrivacyChoice can switch
            // crash reports on.
            firebaseIsInitialized = true;
            el::CrashReporter::SetCrashCollectionEnabled(PrivacyChoice::Agreed());
            self->RemoteConfigInit();
            el::log::Warning("FirebaseApp is initialized");
        } else {
            el::log::Error("Could not resolve all Firebase dependencies: {0}",
                           el::DependencyStatusName(status));
            // Remote configuration is never set up on this path, so the interval stays at the
            // default of 30. Start-up still counts as settled, or whoever waits for it would wait
            // forever.
            startupSettled = true;
        }
    });
}

void FirebaseInit::RemoteConfigInit() {
    el::Handle<FirebaseInit> self(this);
    el::RemoteConfig().SetDefaultsAsync(
        {{std::string(SHOW_INTERESTIAL_ADS_INTERVAL), SHOW_INTERESTIAL_ADS_INTERVAL_DEFAULT}},
        [self](el::TaskOutcome) {
            el::log::Info("RemoteConfig configured and ready!");
            // Set even if the component is gone, since the flag describes the service and not this
            // instance.
            remoteConfigIsInitialized = true;
            if (self)
                self->FetchDataAsync();
        });
}

void FirebaseInit::FetchDataAsync() {
    el::log::Info("Fetching data...");
    el::Handle<FirebaseInit> self(this);
    el::RemoteConfig().FetchAsync(0, [self](el::TaskOutcome outcome) {
        if (self)
            self->FetchComplete(outcome);
    });
}

void FirebaseInit::FetchComplete(el::TaskOutcome fetchTask) {
    // This switch only logs how the task ended; the status read from the service below decides
    // what happens next.
    switch (fetchTask) {
        case el::TaskOutcome::Canceled:
            el::log::Info("Fetch canceled.");
            break;
        case el::TaskOutcome::Faulted:
            el::log::Info("Fetch encountered an error.");
            break;
        case el::TaskOutcome::Completed:
            el::log::Info("Fetch completed successfully!");
            break;
    }
    el::RemoteConfigService& config = el::RemoteConfig();
    el::ConfigInfo info = config.Info();
    switch (info.lastFetchStatus) {
        case el::LastFetchStatus::Success:
            // `info` is captured by value because activation may finish after this function has
            // returned.
            config.ActivateAsync([info](el::TaskOutcome) {
                el::log::Info("Remote data loaded and ready (last fetch time {0}).",
                              el::FormatDateTime(info.fetchTime, kDateTimeForm));
                el::log::Info("SHOW_INTERESTIAL_ADS_INTERVAL: {}",
                              el::RemoteConfig().GetLong(SHOW_INTERESTIAL_ADS_INTERVAL));
                startupSettled = true;
            });
            // Returns before the last line, because the start-up may count as settled only once
            // the fetched values are active. Otherwise a reader could still get the old interval.
            return;
        case el::LastFetchStatus::Failure:
            switch (info.lastFetchFailureReason) {
                case el::FetchFailureReason::Error:
                    if (info.lastFetchError.empty())
                        el::log::Info("Fetch failed for unknown reason");
                    else
                        el::log::Warning("Fetch failed: {}", info.lastFetchError);
                    break;
                case el::FetchFailureReason::Throttled:
                    el::log::Info("Fetch throttled until {}",
                                  el::FormatDateTime(info.throttledEndTime, kDateTimeForm));
                    break;
                case el::FetchFailureReason::Invalid:
                    break;
            }
            break;
        case el::LastFetchStatus::Pending:
            el::log::Info("Latest Fetch call still pending.");
            break;
    }
    // Reached after a failed or pending fetch: start-up ends with the values already in place.
    startupSettled = true;
}

}  // namespace exitlane
