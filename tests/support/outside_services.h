#pragma once
// The outside services as at process start, for tests that start the game more than once in one
// process: every service back to its default and the start-up flags down.

#include "analytics/firebase_init.h"
#include "analytics/game_analytics.h"
#include "platform/ad_sdk.h"
#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/remote_config.h"
#include "platform/services.h"

namespace testing_support {

inline void ResetOutsideServices() {
    el::InstallServices(nullptr);
    el::InstallRemoteConfig(nullptr);
    el::InstallAnalytics(nullptr);
    el::InstallAttribution(nullptr);
    el::InstallAds(nullptr);
    exitlane::FirebaseInit::firebaseIsInitialized = false;
    exitlane::FirebaseInit::remoteConfigIsInitialized = false;
    exitlane::FirebaseInit::startupSettled = false;
    exitlane::GameAnalytics::_gameAnalyticsIsInit = false;
}

}  // namespace testing_support
