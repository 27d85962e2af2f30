#pragma once

#include <cstdint>
#include <string_view>

#include "core/singleton.h"
#include "platform/remote_config.h"
#include "platform/services.h"

namespace exitlane {

/// Brings up the outside services at start: runs their dependency check, switches the crash
/// reporter's collection on for a player who agreed (and off again when the player withdraws,
/// deleting what the device recorded), tells the analytics facade that sending may start, and sets
/// up the remote configuration that holds the pause between interstitials. Everything it does is
/// asynchronous and ends in log lines; until it is done, callers get the built-in defaults.
class FirebaseInit : public Singleton<FirebaseInit> {
public:
    /// The services' dependency check succeeded; read by the analytics facade before every send.
    static inline bool firebaseIsInitialized = false;
    /// Remote-configuration defaults are in place; from then on the interval is read from it.
    static inline bool remoteConfigIsInitialized = false;
    /// The start-up has run its course: the dependency check failed, or the first fetch was
    /// answered (and its values activated when it succeeded). The interval read from then on is
    /// the one the run plays with; the scene starts its ad manager then.
    static inline bool startupSettled = false;

    static constexpr std::string_view SHOW_INTERESTIAL_ADS_INTERVAL =
        "show_interstitial_ads_interval";
    static constexpr std::int64_t SHOW_INTERESTIAL_ADS_INTERVAL_DEFAULT = 30;

    /// The result of the last dependency check.
    el::DependencyStatus dependencyStatus = el::DependencyStatus::UnavailableOther;

    /// Seconds between interstitials: the default until remote configuration is ready, then its
    /// value of "show_interstitial_ads_interval".
    static std::int64_t GetShowInterestialAdsInterval();

    /// Puts a change of the player's agreement into force: crash reports on or off, and on a
    /// refusal the analytics lines, attribution lines and crash reports of this device deleted.
    static void ApplyPrivacyChoice(bool agreed);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    int _onPrivacyChoice = 0;
    void RemoteConfigInit();
    void FetchDataAsync();
    void FetchComplete(el::TaskOutcome fetchTask);
};

}  // namespace exitlane
