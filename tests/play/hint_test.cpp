// Hints: what a hint costs (coins, or a rewarded advertisement when the coins fall short), what it
// shows, and that it leaves the lot as it was.

#include "play/hint.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ads/ad_manager.h"
#include "flow/flow_fixture.h"
#include "persistence/consts.h"
#include "platform/mesh.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "play/input_manager.h"
#include "support/fake_ad_network.h"
#include "ui/menus/main_menu.h"

namespace exitlane::testing {
namespace {

/// Two cars in one lane and a waypoint east of them: "front" can leave, "back" waits for it.
class Hints : public FlowTest {
protected:
    // The raw pointer is taken before the analytics are handed over, because the unique_ptr is
    // empty after the move. HintEvents() later reads the sent lines through it, so these analytics
    // must stay installed for the whole test.
    Hints() {
        FirebaseInit::firebaseIsInitialized = true;
        auto analytics = std::make_unique<el::LocalAnalytics>();
        events = analytics.get();
        el::InstallAnalytics(std::move(analytics));
    }

    // Both cars face along x in the same lane, "back" at -4 and "front" at 1. Without the road
    // there is no waypoint at x = 9 for "front" to reach, which gives a lot that no car can leave.
    // `network` is null until this has run, so a test has to call it before it touches the
    // network.
    void BuildLot(bool withRoad = true) {
        LevelFile level = TwoCars();
        level.cars = {MakeCar("back", {-4, 0, 0}, 90), MakeCar("front", {1, 0, 0}, 90)};
        if (withRoad)
            level.path = {MakeBox({9, 0, 0}, {4, 1, 4})};
        InstallGameScene(engine.scene(), {{std::make_shared<const LevelFile>(level)}, {}});
        // The scene needs a few frames to build the level; only then is there a lot for the start
        // button to set in play.
        Frames(3);
        game().StartButton();
        auto fake = std::make_unique<FakeNetwork>();
        network = fake.get();
        AdManager::Instance()->adNetwork = std::move(fake);
    }

    void PressHint() {
        InNextFrame([] { Hint::Instance()->HandleHintButton(); });
    }
    /// The name of the hinted car and the sense, or "none".
    std::string Shown() {
        // Two separate checks: there may be no hint at all, or a hint whose car is no longer
        // there. Both read as "none".
        const auto& shown = Hint::Instance()->Showing();
        if (!shown || !shown->car)
            return "none";
        return shown->car->gameObject().name + (shown->sense > 0 ? " +1" : " -1");
    }
    /// The parameters of every "hint_used" event sent, as JSON text.
    std::vector<std::string> HintEvents() {
        std::vector<std::string> sent;
        for (const std::string& line : events->lines()) {
            nlohmann::json event = nlohmann::json::parse(line);
            // An event without a name falls back to the empty string and is skipped instead of
            // throwing. The parameters are dumped as compact text, so comparisons depend on their
            // order as well as on their values.
            if (event.value("event", "") == "hint_used")
                sent.push_back(event["params"].dump());
        }
        return sent;
    }
    Car& CarNamed(const std::string& name) {
        for (Car* car : cars())
            if (car->gameObject().name == name)
                return *car;
        throw std::runtime_error("no car " + name);
    }
    /// What the hint button shows under its bulb: the price's text, or "video" for the mark.
    std::string Cost() {
        MainMenu& menu = *engine.scene().FindObjectOfType<MainMenu>();
        // Just one of the two may be active. When the flags are equal the result is a text that
        // matches no expected cost, so a button showing both or nothing fails the test.
        bool text = menu._hintPriceText->gameObject().activeSelf();
        bool mark = menu._hintVideoMark->activeSelf();
        return text == mark ? "both or neither" : text ? menu._hintPriceText->text : "video";
    }
    std::string SavedDocument() { return el::Prefs().GetString(Consts::SAVE_KEY_NAME); }

    FakeNetwork* network = nullptr;
    el::LocalAnalytics* events = nullptr;
};

// How the advertisement goes in a case: not needed because coins pay, watched to its reward,
// closed before the reward, or refused by the network when asked for.
enum class Ad { None, Granted, Cancelled, Failed };

struct PriceCase {
    const char* name;
    int coins;
    Ad ad;
    int coinsAfter;
    std::string shown;
    /// The source of the hint_used event; empty for none.
    std::string source;
};

class HintPrice : public Hints, public ::testing::WithParamInterface<PriceCase> {};

// With 45 coins the button shows "30", the press takes 30 and leaves 15, and "front +1" appears
// with source "coins". With 29 it shows the video mark, the coins stay at 29 whatever the
// advertisement does, and only a granted reward brings the hint.
TEST_P(HintPrice, IsPaidInCoinsOrByARewardedAdvertisementThatGrantsItsReward) {
    const PriceCase& c = GetParam();
    BuildLot();
    session().UserCoins = c.coins;
    Frames(1);
    EXPECT_EQ(Cost(), c.coins >= 30 ? "30" : "video") << "the button says how a hint is paid";
    // Has to be set before the press, since the press is what asks for the advertisement.
    network->acceptRewarded = c.ad != Ad::Failed;
    PressHint();
    // A granted reward arrives in two steps: finished() grants it while the advertisement still
    // covers the screen, then canceled() closes it. The hint may appear only after the second. An
    // advertisement closed early gets canceled() alone, and so no hint.
    if (c.ad == Ad::Granted) {
        network->finished();
        Frames(1);
        EXPECT_EQ(Shown(), "none") << "not while the advertisement is on the screen";
    }
    if (c.ad == Ad::Granted || c.ad == Ad::Cancelled)
        network->canceled();
    Frames(1);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(session().UserCoins, c.coinsAfter);
    std::vector<std::string> sent;
    if (!c.source.empty())
        sent.push_back(R"([["level_name","01"],["mode","normal"],["source",")" + c.source + "\"]]");
    EXPECT_EQ(HintEvents(), sent);
    // Spent coins must already be in the saved document, not just in the session. For 45 coins the
    // text looked for is "UserCoins":15.
    if (c.ad == Ad::None) {
        EXPECT_NE(SavedDocument().find("\"UserCoins\":" + std::to_string(c.coinsAfter)),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HintPrice,
    ::testing::Values(
        PriceCase{"enough_coins", 45, Ad::None, 15, "front +1", "coins"},
        PriceCase{"just_enough", 30, Ad::None, 0, "front +1", "coins"},
        PriceCase{"too_few_and_the_reward_granted", 29, Ad::Granted, 29, "front +1", "ad"},
        PriceCase{"too_few_and_the_ad_closed_early", 29, Ad::Cancelled, 29, "none", ""},
        PriceCase{"too_few_and_no_ad_to_show", 29, Ad::Failed, 29, "none", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The refusal takes the price's place on the button for kShowSeconds, and then the price returns.
// The coins stay at 100 and no event is sent.
TEST_F(Hints, ALotNoCarCanLeaveGetsNoHintAndCostsNothing) {
    BuildLot(false);
    session().UserCoins = 100;
    PressHint();
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(session().UserCoins, 100);
    EXPECT_EQ(Cost(), Hint::kNoMoveText);
    Seconds(Hint::kShowSeconds + 0.1);
    EXPECT_EQ(Cost(), "30");
    session().UserCoins = 29;
    Frames(1);
    EXPECT_EQ(Cost(), "video") << "the mark follows the coins";
    EXPECT_TRUE(HintEvents().empty());
}

TEST_F(Hints, ShowUntilTheCarIsSwipedOrTheirTimeIsUpAndNeverChangeTheLot) {
    BuildLot();
    session().UserCoins = 100;
    struct Piece {
        el::Vec3 position, collider, look;
    };
    // Position and collider must hold still all through the hint. The mesh size is what pulses, so
    // it is recorded here but compared only once the hint is over.
    auto pieces = [&] {
        std::vector<Piece> all;
        for (Car* car : cars())
            all.push_back({car->transform().position(), car->myBoxCollider->size,
                           car->gameObject().GetComponent<el::MeshRenderer>()->size});
        return all;
    };
    std::vector<Piece> before = pieces();

    PressHint();
    ASSERT_EQ(Shown(), "front +1");
    PressHint();  // ignored while one shows
    // One price taken from 100; had the second press counted, 40 would be left.
    EXPECT_EQ(session().UserCoins, 70);
    // Steps of half a second run until at least kShowSeconds - 0.1 has passed, so the 0.2 seconds
    // after the loop carry the time past the end of the hint.
    for (double t = 0; t < Hint::kShowSeconds - 0.1; t += 0.5) {
        Seconds(0.5);
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(pieces()[i].position, before[i].position);
            EXPECT_EQ(pieces()[i].collider, before[i].collider);
        }
    }
    Seconds(0.2);
    EXPECT_EQ(Shown(), "none");
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(pieces()[i].look, before[i].look) << "the pulse ends where it began";
    EXPECT_EQ(engine.scene().FindObject("HintArrow"), nullptr);

    PressHint();
    ASSERT_EQ(Shown(), "front +1");
    // Moving the hinted car ends the hint long before its time is up.
    CarNamed("front").Move(1);
    Frames(1);
    EXPECT_EQ(Shown(), "none");
}

}  // namespace
}  // namespace exitlane::testing
