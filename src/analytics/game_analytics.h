#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics.h"
#include "platform/component.h"

namespace exitlane {

/// The game's analytics facade. As a component in the scene it turns the game manager's level
/// events into analytics level events while it is enabled, and watches each physics step for the
/// moment the outside services become ready. Its static operations send the game's named events
/// with text parameters. Nothing is sent, or queued, before the player has agreed (each call is
/// dropped without a word) or before the services are ready (each attempt then logs a warning and
/// is lost).
class GameAnalytics : public el::Component {
public:
    using Parameters = el::AnalyticsParameters;

    /// Readiness has been seen once; ends the per-physics-step check.
    static inline bool _gameAnalyticsIsInit = false;

    /// Sets the user properties "total_coin" and "last_level", then sends "level_NN_level_start"
    /// with "mode" and "from".
    static void OnLevelStart(int levelNumber, bool isChallenge, std::string_view from);
    static void OnLevelStart(int levelNumber, const Parameters& myData);
    /// Sends "level_NN_level_passed" with "mode".
    static void OnLevelPass(int levelNumber, bool isChallenge);
    static void OnLevelPass(int levelNumber, const Parameters& myData);
    /// Sends "level_NN_level_failed" with "mode".
    static void OnLevelFailed(int levelNumber, bool isChallenge);
    static void OnLevelFailed(int levelNumber, const Parameters& myData);

    /// Sends "ad_TYPE_start" with "network" and "type".
    static void OnAdStart(std::string_view network, std::string_view type);
    /// Sends "show_rewarded_ads" with "has_ads", "internet_available" and "placement".
    static void ShowAdReward(std::string_view hasAds, std::string_view internetAvailable,
                             std::string_view placement);
    /// Sends "show_interstitial_ads" with the same three parameters.
    static void ShowAdInterstitial(std::string_view hasAds, std::string_view internetAvailable,
                                   std::string_view placement);
    /// Sends "hint_used" with "level_name", "mode" and "source" (what paid: "coins" or "ad").
    static void OnHintUsed(int levelNumber, bool isChallenge, std::string_view source);
    /// Sends "screen" with "name".
    static void OnScreen(std::string_view screenName);
    /// Sends "buy_item" with "name", then `myData`.
    static void OnBuyItem(std::string_view itemName, const Parameters& myData = {});
    /// Sends "button_NAME" with "name", then `myData`.
    static void OnButtonClicked(std::string_view uiElementName, const Parameters& myData = {});
    /// Sends "store_NAME", cut to 40 characters, with the whole name as "name", then `myData`.
    static void OnStoreEvent(std::string_view eventName, const Parameters& myData = {});
    /// Sends "daily_reward_NAME", cut to 40 characters, with "name", then `myData`.
    static void OnDailyRewardEvent(std::string_view eventName, const Parameters& myData = {});

    /// Pairs up `args` (key, value, key, value, ...) in order. Logs an error and answers nothing
    /// for an odd count or a key given twice.
    static std::optional<Parameters> Data(const std::vector<std::string>& args);

protected:
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// False, with the warning, while the services are not ready.
    static bool IsReady();
    static void Send(std::string_view name, const Parameters& parameters);
    static void LevelEvent(int levelNumber, std::string_view kind, const Parameters& parameters);
    static Parameters Mode(bool isChallenge);

    // The subscriptions to the game manager's level events while enabled.
    int _onStart = 0, _onLevelPass = 0, _onLevelFailed = 0;
};

}  // namespace exitlane
