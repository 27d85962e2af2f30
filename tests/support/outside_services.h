#pragma once
// The outside services as at process start, for tests that start the game more than once in one
// process: every service a fresh default and the start-up flags down while the holder lives.

#include "analytics/firebase_init.h"
#include "analytics/game_analytics.h"
#include "persistence/privacy_choice.h"
#include "platform/ad_sdk.h"
#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/remote_config.h"
#include "platform/service_slot.h"
#include "platform/services.h"
#include "platform/shell.h"

namespace testing_support {

/// Gives its lifetime fresh default outside services, then puts back the ones it found. A
/// fixture holds it ahead of its engine, so the scene is gone before the services go back.
class FreshOutsideServices {
public:
    FreshOutsideServices() { LowerStartFlags(); }
    ~FreshOutsideServices() { LowerStartFlags(); }
    FreshOutsideServices(const FreshOutsideServices&) = delete;
    FreshOutsideServices& operator=(const FreshOutsideServices&) = delete;

private:
    static void LowerStartFlags() {
        exitlane::FirebaseInit::firebaseIsInitialized = false;
        exitlane::FirebaseInit::remoteConfigIsInitialized = false;
        exitlane::FirebaseInit::startupSettled = false;
        exitlane::GameAnalytics::_gameAnalyticsIsInit = false;
    }

    el::ScopedInstall<el::ServicePlatform> _services{nullptr};
    el::ScopedInstall<el::RemoteConfigService> _remoteConfig{nullptr};
    el::ScopedInstall<el::AnalyticsService> _analytics{nullptr};
    el::ScopedInstall<el::AttributionService> _attribution{nullptr};
    el::ScopedInstall<el::AdSdk> _ads{nullptr};
    el::ScopedInstall<el::ShellService> _shell{nullptr};
};

/// Answers the agreement card in the process's preference store, as a player of 13 and over who
/// agrees (or says no thanks): the game then starts without the card, as `--consent` makes it.
inline void AnswerAgreementCard(bool agreed = true) {
    exitlane::PrivacyChoice::Record(exitlane::PrivacyChoice::AgeBand::Over13, agreed);
}

}  // namespace testing_support
