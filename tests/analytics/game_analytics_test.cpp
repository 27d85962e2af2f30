// The analytics facade: level events and their names, the readiness guard, the store and daily
// reward names cut to 40 characters, the parameter pairs of Data, and the subscriptions of the
// component.

#include "analytics/game_analytics.h"

#include <gtest/gtest.h>

#include "analytics/firebase_init.h"
#include "analytics/string_utils.h"
#include "core/level_events.h"
#include "engine/engine.h"
#include "persistence/data_manager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/service_slot.h"
#include "support/outside_services.h"

namespace exitlane {
namespace {

class GameAnalyticsTest : public ::testing::Test {
protected:
    // Sets the two conditions for sending, the agreement and the readiness flag. The flag is set
    // by hand, so these tests run no start-up and need no frames for it.
    GameAnalyticsTest() {
        testing_support::AnswerAgreementCard();
        DataManager::Reset();
        auto service = std::make_unique<el::LocalAnalytics>();
        // The pointer is taken before the move because the `unique_ptr` is empty afterwards. The
        // installed service stays the owner, and the tests read its lines through this pointer.
        analytics = service.get();
        el::InstallAnalytics(std::move(service));
        FirebaseInit::firebaseIsInitialized = true;
    }
    // The saved data is reset on both sides of a test, so coins set in one, such as the 250 below,
    // do not reach another.
    ~GameAnalyticsTest() override { DataManager::Reset(); }
    const std::vector<std::string>& lines() const { return analytics->lines(); }

    testing_support::FreshOutsideServices _services;
    el::ScopedInstall<el::PreferenceStore> _prefs{el::PreferenceStore::OpenInMemory()};
    el::LocalAnalytics* analytics = nullptr;
};

TEST_F(GameAnalyticsTest, LevelEventsAreNamedByTheLevelInTwoDigitsAndTheirKind) {
    // In the expected lines "level" carries the kind and "level_name" the number. Two digits are a
    // minimum width: 5 becomes "05", 10 stays as it is and 123 keeps its three digits.
    struct Case {
        int level;
        const char* kind;
        bool challenge;
        std::string line;
    } cases[] = {
        {5, "level_passed", false,
         R"({"event": "level_05_level_passed", "params": [["level", "level_passed"], )"
         R"(["level_name", "05"], ["mode", "normal"]]})"},
        {10, "level_failed", true,
         R"({"event": "level_10_level_failed", "params": [["level", "level_failed"], )"
         R"(["level_name", "10"], ["mode", "challenge"]]})"},
        {0, "level_passed", false,
         R"({"event": "level_00_level_passed", "params": [["level", "level_passed"], )"
         R"(["level_name", "00"], ["mode", "normal"]]})"},
        {9, "level_failed", false,
         R"({"event": "level_09_level_failed", "params": [["level", "level_failed"], )"
         R"(["level_name", "09"], ["mode", "normal"]]})"},
        {123, "level_passed", true,
         R"({"event": "level_123_level_passed", "params": [["level", "level_passed"], )"
         R"(["level_name", "123"], ["mode", "challenge"]]})"},
    };
    for (const Case& c : cases) {
        el::log::Capture log;
        // The `string_view` makes this a comparison of characters. Two `const char*` compared
        // directly would compare addresses.
        if (std::string_view(c.kind) == "level_passed")
            GameAnalytics::OnLevelPass(c.level, c.challenge);
        else
            GameAnalytics::OnLevelFailed(c.level, c.challenge);
        EXPECT_EQ(lines().back(), c.line);
        // The log line has the level without padding, "level 5", while the event name has
        // "level_05".
        EXPECT_EQ(log.Count(fmt::format("Event {}, level {}", c.kind, c.level)), 1);
    }
}

TEST_F(GameAnalyticsTest, ALevelStartSetsTheUserPropertiesThenSendsModeAndFrom) {
    DataManager::Session().UserCoins = 250;
    GameAnalytics::OnLevelStart(5, false, "next_level");
    // The order counts: both user properties come before the event. "last_level" is 1 although
    // level 5 starts, so it is taken from the freshly reset saved data and not from the argument.
    EXPECT_EQ(lines(),
              (std::vector<std::string>{
                  R"({"user_property": "total_coin", "value": "250"})",
                  R"({"user_property": "last_level", "value": "1"})",
                  R"({"event": "level_05_level_start", "params": [["level", "level_start"], )"
                  R"(["level_name", "05"], ["mode", "normal"], ["from", "next_level"]]})",
              }));
}

TEST_F(GameAnalyticsTest, BeforeTheServicesAreReadyNothingIsSentButTheUserProperties) {
    FirebaseInit::firebaseIsInitialized = false;
    el::log::Capture log;
    GameAnalytics::OnLevelStart(3, true, "restart");
    GameAnalytics::OnLevelPass(3, true);
    GameAnalytics::OnAdStart("MAX", "banner");
    GameAnalytics::OnStoreEvent("open");
    // One line for each of the four calls. The level start logs it once too, although its user
    // properties still go through.
    EXPECT_EQ(log.Count("Firebase is not init"), 4);
    EXPECT_EQ(lines().size(), 2u) << "the two user properties of the level start";
    FirebaseInit::firebaseIsInitialized = true;
    GameAnalytics::OnScreen("shop");
    // Two user properties plus the screen event make 3. Had the four earlier events been held back
    // and sent now, there would be 7.
    EXPECT_EQ(lines().size(), 3u) << "nothing was queued";
}

TEST_F(GameAnalyticsTest, UntilThePlayerAgreesEveryCallIsDroppedWithoutAWord) {
    // Twelve calls with one event each. The level start adds two user properties, which is where
    // the total of 14 at the end comes from. A new event method belongs in this list, and the
    // total then changes with it.
    auto everyCall = [] {
        GameAnalytics::OnLevelStart(3, false, "next_level");
        GameAnalytics::OnLevelPass(3, false);
        GameAnalytics::OnLevelFailed(3, true);
        GameAnalytics::OnAdStart("MAX", "banner");
        GameAnalytics::ShowAdReward("True", "", "");
        GameAnalytics::ShowAdInterstitial("True", "", "");
        GameAnalytics::OnHintUsed(3, false, "coins");
        GameAnalytics::OnScreen("shop");
        GameAnalytics::OnBuyItem("car", {});
        GameAnalytics::OnButtonClicked("play", {});
        GameAnalytics::OnStoreEvent("open", {});
        GameAnalytics::OnDailyRewardEvent("claim", {});
    };
    // With the services not ready either, the log must still stay empty, so the agreement has to
    // be asked about before readiness. The other order would log "Firebase is not init".
    for (bool servicesReady : {true, false}) {
        FirebaseInit::firebaseIsInitialized = servicesReady;
        // An empty optional stands for a card not answered yet, and `false` for one declined. Both
        // must have the same effect.
        for (auto answer : {std::optional<bool>(), std::optional<bool>(false)}) {
            // A new store for each round, so that no answer from an earlier one is left over.
            el::InstallPrefs(el::PreferenceStore::OpenInMemory());
            if (answer)
                testing_support::AnswerAgreementCard(*answer);
            el::log::Capture log;
            everyCall();
            // The lines pile up over all four rounds, so one event from any of them fails here.
            // The streamed `front()` is evaluated only on failure, when there is a line to show.
            EXPECT_TRUE(lines().empty()) << lines().front();
            EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        }
    }
    // Agreed: the same calls are sent again.
    FirebaseInit::firebaseIsInitialized = true;
    testing_support::AnswerAgreementCard(true);
    everyCall();
    EXPECT_EQ(lines().size(), 14u) << "twelve events and the two user properties";
}

TEST_F(GameAnalyticsTest, StoreAndDailyRewardNamesAreCutTo40CharactersButButtonsAreNot) {
    const std::string name(35, 'x');  // "store_" + 35 = 41 characters
    GameAnalytics::OnStoreEvent(name, {{"price", "3"}});
    // The cut applies to the event name alone: "store_" and 34 of the 35 letters, 40 characters in
    // all. The "name" parameter keeps the full 35.
    EXPECT_EQ(lines().back(), R"({"event": ")" + ("store_" + name).substr(0, 40) +
                                  R"(", "params": [["name", ")" + name + R"("], ["price", "3"]]})");
    // "daily_reward_" takes 13 characters, so 27 of the 35 letters are left in the event name.
    // Called without parameters, it sends "name" alone.
    GameAnalytics::OnDailyRewardEvent(name);
    EXPECT_EQ(lines().back(), R"({"event": ")" + ("daily_reward_" + name).substr(0, 40) +
                                  R"(", "params": [["name", ")" + name + R"("]]})");
    // "button_" and 35 letters make 42 characters, and all of them are kept.
    GameAnalytics::OnButtonClicked(name);
    EXPECT_EQ(lines().back(),
              R"({"event": "button_)" + name + R"(", "params": [["name", ")" + name + R"("]]})");
}

TEST(StringUtils, TruncatesToSixteenBitUnitsAndNeverSplitsACharacter) {
    struct Case {
        std::string value;
        // Counts UTF-16 units and not bytes. "été" without its middle vowel mark is not needed
        // here: the accented sample is 5 bytes but 3 units, so a limit of 2 keeps 3 bytes.
        int maxLength;
        std::string expected;
    } cases[] = {
        {"", 3, ""},
        {"abc", 3, "abc"},
        {"abc", 10, "abc"},
        {"abcdef", 3, "abc"},
        {"abcdef", 0, ""},
        {"\xC3\xA9t\xC3\xA9", 2, "\xC3\xA9t"},  // é counts one unit
        {"a\xF0\x9F\x9A\x97", 2, "a"},          // 🚗 counts two: left out whole
        {"a\xF0\x9F\x9A\x97", 3, "a\xF0\x9F\x9A\x97"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtils::Truncate(c.value, c.maxLength), c.expected)
            << c.value << " " << c.maxLength;
}

TEST(GameAnalyticsData, PairsUpItsArgumentsOrFailsWithAnError) {
    el::log::Capture log;
    // No arguments is a valid call that gives an empty set of parameters, which is different from
    // the empty result of a failure.
    EXPECT_EQ(GameAnalytics::Data({}), GameAnalytics::Parameters{});
    EXPECT_EQ(GameAnalytics::Data({"coins", "100", "where", "shop"}),
              (GameAnalytics::Parameters{{"coins", "100"}, {"where", "shop"}}));
    // Three arguments leave "where" without a value, and the whole call fails instead of returning
    // the first pair.
    EXPECT_FALSE(GameAnalytics::Data({"coins", "100", "where"}));
    EXPECT_EQ(log.Count("GameAnalytics Error: Dictionary requires an even number of arguments!"),
              1);
    // The number of arguments is even, but a key given twice is refused as well, with a line at
    // error level.
    EXPECT_FALSE(GameAnalytics::Data({"coins", "1", "coins", "2"}));
    EXPECT_EQ(log.lines().back().level, el::LogLevel::Error);
}

TEST_F(GameAnalyticsTest, TheComponentReportsTheGameManagersLevelEventsWhileEnabled) {
    el::Engine engine;
    auto& component = engine.scene().CreateObject("GameAnalytics").AddComponent<GameAnalytics>();
    // Cuts the last line at its first comma, which leaves the event name without the parameters:
    // {"event": "level_12_level_passed".
    auto lastEvent = [this] { return lines().back().substr(0, lines().back().find(',')); };
    // Raised before a frame has run, so the component must have subscribed by the time
    // AddComponent returns.
    LevelEvents::OnLevelPass.Raise(12, false);
    EXPECT_EQ(lastEvent(), R"({"event": "level_12_level_passed")");
    LevelEvents::OnStart.Raise(2, true, "skip");
    EXPECT_EQ(lastEvent(), R"({"event": "level_02_level_start")");
    LevelEvents::OnLevelFailed.Raise(2, true);
    EXPECT_EQ(lastEvent(), R"({"event": "level_02_level_failed")");
    component.SetEnabled(false);
    // Counted after the component is disabled. If it were still subscribed, the next event would
    // add a line.
    size_t count = lines().size();
    LevelEvents::OnLevelPass.Raise(13, false);
    EXPECT_EQ(lines().size(), count);
}

TEST_F(GameAnalyticsTest, TheComponentNoticesReadinessOnceInAPhysicsStep) {
    // The fixture sets this flag to true, so it is cleared before the component exists to let the
    // test see the change.
    FirebaseInit::firebaseIsInitialized = false;
    el::Engine engine;
    engine.scene().CreateObject("GameAnalytics").AddComponent<GameAnalytics>();
    el::log::Capture log;
    engine.Frame(0.02);
    EXPECT_FALSE(GameAnalytics::_gameAnalyticsIsInit);
    FirebaseInit::firebaseIsInitialized = true;
    // Three frames where one may do, so that a message repeated on each step would be counted more
    // than once.
    for (int i = 0; i < 3; ++i)
        engine.Frame(0.02);
    EXPECT_TRUE(GameAnalytics::_gameAnalyticsIsInit);
    EXPECT_EQ(log.Count("Game Analytics is Init"), 1);
}

}  // namespace
}  // namespace exitlane
