/*
 * Turns level progress, ads, purchases, screens and clicks into named analytics events with text
 * parameters. Level events arrive through the subscriptions made in OnEnable, whose handlers call
 * the same static methods that other code can call directly. Events leave through Send or
 * LevelEvent, and both ask IsReady first. An event that comes before the player has agreed or
 * before the services are up is dropped, not queued.
 */
#include "analytics/game_analytics.h"

#include <fmt/format.h>

#include <algorithm>

#include "analytics/enums.h"
#include "analytics/firebase_init.h"
#include "analytics/string_utils.h"
#include "core/level_events.h"
#include "persistence/data_manager.h"
#include "persistence/privacy_choice.h"
#include "platform/log.h"

namespace exitlane {

namespace {

// Limits store and daily-reward event names, whose endings come from the caller. "store_" takes 6
// characters and leaves 34; "daily_reward_" takes 13 and leaves 27.
constexpr int kMaxEventNameLength = 40;

/// "name" = `name`, then the caller's parameters.
el::AnalyticsParameters Named(std::string_view name, const el::AnalyticsParameters& myData) {
    // The caller's parameters are appended, not merged, so a "name" among them becomes a second
    // entry.
    el::AnalyticsParameters parameters{{"name", std::string(name)}};
    parameters.insert(parameters.end(), myData.begin(), myData.end());
    return parameters;
}

/// A level's number as the level events name it: two digits at least.
std::string LevelName(int levelNumber) {
    // Level 7 becomes "07", level 10 stays "10" and level 123 stays "123".
    return levelNumber <= 9 ? fmt::format("0{0}", levelNumber) : fmt::format("{0}", levelNumber);
}

}  // namespace

bool GameAnalytics::IsReady() {
    // A missing agreement is a normal state and is passed over silently; services that are not up
    // yet leave a warning in the log.
    if (!PrivacyChoice::Agreed())
        return false;
    if (!FirebaseInit::firebaseIsInitialized)
        el::log::Warning("Firebase is not init");
    return FirebaseInit::firebaseIsInitialized;
}

void GameAnalytics::Send(std::string_view name, const Parameters& parameters) {
    if (IsReady())
        el::Analytics().LogEvent(name, parameters);
}

void GameAnalytics::LevelEvent(int levelNumber, std::string_view kind,
                               const Parameters& parameters) {
    if (!IsReady())
        return;
    el::log::Warning("Event {0}, level {1}", kind, levelNumber);
    std::string level = LevelName(levelNumber);
    // The kind of event goes under the level parameter and the level's number under the level-name
    // parameter; the caller's own parameters follow.
    Parameters all{{std::string(el::AnalyticsService::kParameterLevel), std::string(kind)},
                   {std::string(el::AnalyticsService::kParameterLevelName), level}};
    all.insert(all.end(), parameters.begin(), parameters.end());
    // Passing level 7 is sent as "level_07_level_passed", because the kind already begins with
    // "level_". Each level thus has its own event names.
    el::Analytics().LogEvent(fmt::format("level_{}_{}", level, kind), all);
}

GameAnalytics::Parameters GameAnalytics::Mode(bool isChallenge) {
    return {
        {std::string(Name(AnalitycsEventParamKey::mode)), isChallenge ? "challenge" : "normal"}};
}

void GameAnalytics::OnLevelStart(int levelNumber, bool isChallenge, std::string_view from) {
    // The user properties below do not go through IsReady, so agreement is checked here as well.
    if (!PrivacyChoice::Agreed())
        return;
    el::AnalyticsService& service = el::Analytics();
    // The properties are set before the event is logged, so that they already hold the current
    // coins and last completed level when it is recorded.
    service.SetUserProperty(Name(AnalitycsUserProperty::total_coin),
                            std::to_string(DataManager::Session().UserCoins));
    service.SetUserProperty(Name(AnalitycsUserProperty::last_level),
                            std::to_string(DataManager::GetLastLevelCompleted()));
    Parameters parameters = Mode(isChallenge);
    parameters.emplace_back(Name(AnalitycsEventParamKey::from), from);
    // Two arguments select the overload that takes parameters, so this is not a recursive call.
    // The list now holds "mode" followed by "from".
    OnLevelStart(levelNumber, parameters);
}

void GameAnalytics::OnLevelStart(int levelNumber, const Parameters& myData) {
    LevelEvent(levelNumber, Name(AnalitycsEventName::level_start), myData);
}

// As with failed levels, the flag becomes a "mode" parameter and the overload below does the
// sending.
void GameAnalytics::OnLevelPass(int levelNumber, bool isChallenge) {
    OnLevelPass(levelNumber, Mode(isChallenge));
}

void GameAnalytics::OnLevelPass(int levelNumber, const Parameters& myData) {
    LevelEvent(levelNumber, Name(AnalitycsEventName::level_passed), myData);
}

void GameAnalytics::OnLevelFailed(int levelNumber, bool isChallenge) {
    OnLevelFailed(levelNumber, Mode(isChallenge));
}

void GameAnalytics::OnLevelFailed(int levelNumber, const Parameters& myData) {
    LevelEvent(levelNumber, Name(AnalitycsEventName::level_failed), myData);
}

void GameAnalytics::OnAdStart(std::string_view network, std::string_view type) {
    // The type appears in the event name and again as a parameter: "banner" gives
    // "ad_banner_start" with type "banner".
    Send(fmt::format("ad_{}_start", type),
         {{"network", std::string(network)}, {"type", std::string(type)}});
}

// The first two values are text, not booleans, and are passed on as given, so "True" and "true"
// arrive as different values.
void GameAnalytics::ShowAdReward(std::string_view hasAds, std::string_view internetAvailable,
                                 std::string_view placement) {
    Send("show_rewarded_ads", {{"has_ads", std::string(hasAds)},
                               {"internet_available", std::string(internetAvailable)},
                               {"placement", std::string(placement)}});
}

void GameAnalytics::ShowAdInterstitial(std::string_view hasAds, std::string_view internetAvailable,
                                       std::string_view placement) {
    Send("show_interstitial_ads", {{"has_ads", std::string(hasAds)},
                                   {"internet_available", std::string(internetAvailable)},
                                   {"placement", std::string(placement)}});
}

void GameAnalytics::OnHintUsed(int levelNumber, bool isChallenge, std::string_view source) {
    // The level is written in the same two-digit form as in the level events, so hints can be
    // matched to them.
    Parameters parameters{
        {std::string(el::AnalyticsService::kParameterLevelName), LevelName(levelNumber)}};
    Parameters mode = Mode(isChallenge);
    parameters.insert(parameters.end(), mode.begin(), mode.end());
    parameters.emplace_back("source", source);
    Send("hint_used", parameters);
}

void GameAnalytics::OnScreen(std::string_view screenName) {
    Send("screen", {{"name", std::string(screenName)}});
}

void GameAnalytics::OnBuyItem(std::string_view itemName, const Parameters& myData) {
    Send("buy_item", Named(itemName, myData));
}

void GameAnalytics::OnButtonClicked(std::string_view uiElementName, const Parameters& myData) {
    Send(fmt::format("button_{}", uiElementName), Named(uiElementName, myData));
}

void GameAnalytics::OnStoreEvent(std::string_view eventName, const Parameters& myData) {
    // Only the event name is shortened; the "name" parameter keeps the caller's full text.
    Send(StringUtils::Truncate(fmt::format("store_{}", eventName), kMaxEventNameLength),
         Named(eventName, myData));
}

void GameAnalytics::OnDailyRewardEvent(std::string_view eventName, const Parameters& myData) {
    Send(StringUtils::Truncate(fmt::format("daily_reward_{}", eventName), kMaxEventNameLength),
         Named(eventName, myData));
}

// Reads a flat list of alternating keys and values: {"a", "1", "b", "2"} gives a = "1" and b =
// "2". An empty list gives empty parameters, while nullopt is kept for malformed input.
std::optional<GameAnalytics::Parameters> GameAnalytics::Data(const std::vector<std::string>& args) {
    if (args.size() % 2 != 0) {
        el::log::Error("GameAnalytics Error: Dictionary requires an even number of arguments!");
        return std::nullopt;
    }
    Parameters parameters;
    parameters.reserve(args.size() / 2);
    for (size_t i = 0; i < args.size(); i += 2) {
        const std::string& key = args[i];
        // The parameters are a plain sequence that would accept a repeated key, so each new key is
        // compared with those already stored. One repeat rejects the whole list.
        if (std::any_of(parameters.begin(), parameters.end(),
                        [&](const auto& p) { return p.first == key; })) {
            el::log::Error("GameAnalytics Error: the key \"{}\" is given twice!", key);
            return std::nullopt;
        }
        // The index i + 1 is always in range because the odd sizes were turned away above.
        parameters.emplace_back(key, args[i + 1]);
    }
    return parameters;
}

void GameAnalytics::FixedUpdate() {
    // The services come up asynchronously, so the flag is polled, and the message is logged once
    // per instance. Sending does not wait for this step, as IsReady reads the service flag itself.
    if (!_gameAnalyticsIsInit && FirebaseInit::firebaseIsInitialized) {
        el::log::Warning("Game Analytics is Init");
        _gameAnalyticsIsInit = true;
    }
}

void GameAnalytics::OnEnable() {
    // The handlers capture nothing and call static methods; the tokens are kept so that OnDisable
    // can remove exactly these subscriptions.
    _onStart = LevelEvents::OnStart.Subscribe(
        [](int levelNumber, bool isChallenge, const std::string& from) {
            OnLevelStart(levelNumber, isChallenge, from);
        });
    _onLevelFailed = LevelEvents::OnLevelFailed.Subscribe(
        [](int levelNumber, bool isChallenge) { OnLevelFailed(levelNumber, isChallenge); });
    _onLevelPass = LevelEvents::OnLevelPass.Subscribe(
        [](int levelNumber, bool isChallenge) { OnLevelPass(levelNumber, isChallenge); });
}

void GameAnalytics::OnDisable() {
    // Without these calls, enabling the component again would add a second set of handlers, and
    // each level event would be sent twice.
    LevelEvents::OnStart.Unsubscribe(_onStart);
    LevelEvents::OnLevelFailed.Unsubscribe(_onLevelFailed);
    LevelEvents::OnLevelPass.Unsubscribe(_onLevelPass);
}

}  // namespace exitlane
