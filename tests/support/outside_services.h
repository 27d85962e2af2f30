#pragma once
// The outside services as at process start, for tests that start the game more than once in one
// process: every service back to its default and the start-up flags down.

#include "analytics/firebase_init.h"
#include "analytics/game_analytics.h"
#include "persistence/privacy_choice.h"
#include "platform/ad_sdk.h"
#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/remote_config.h"
#include "platform/services.h"
#include "platform/shell.h"

namespace testing_support {

inline void ResetOutsideServices() {
    el::InstallServices(nullptr);
    el::InstallRemoteConfig(nullptr);
    el::InstallAnalytics(nullptr);
    el::InstallAttribution(nullptr);
    el::InstallAds(nullptr);
    el::InstallShell(nullptr);
    exitlane::FirebaseInit::firebaseIsInitialized = false;
    exitlane::FirebaseInit::remoteConfigIsInitialized = false;
    exitlane::GameAnalytics::_gameAnalyticsIsInit = false;
}

/// Answers the agreement card in the process's preference store, as a player of 13 and over who
/// agrees (or says no thanks): the game then starts without the card, as `--consent` makes it.
inline void AnswerAgreementCard(bool agreed = true) {
    exitlane::PrivacyChoice::Record(exitlane::PrivacyChoice::AgeBand::Over13, agreed);
}

}  // namespace testing_support
