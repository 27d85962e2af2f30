// The coins that fly from the level-complete card to the wallet: a decoration that pays nothing.

#include <gtest/gtest.h>

#include <sstream>

#include "content/game_scene.h"
#include "core/hud_tags.h"
#include "headless/scenario_runner.h"
#include "persistence/data_manager.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/service_slot.h"
#include "platform/ui_layout.h"
#include "platform/ui_rect_transform.h"
#include "platform/ui_text.h"
#include "scenario/scenario_commands.h"
#include "support/outside_services.h"
#include "ui/coin_flight.h"

namespace exitlane {
namespace {

TEST(CoinFlight, CoinsFlyFromTheCardToTheWalletAndLeaveItsNumberToTheRules) {
    // The order of these locals matters. The fresh store must be in place before the data is reset
    // and the agreement is recorded in it, and the engine, declared after the store and the
    // services, is destroyed before either is put back.
    el::ScopedInstall<el::PreferenceStore> prefs(nullptr);
    DataManager::Reset();
    testing_support::FreshOutsideServices outside;
    testing_support::AnswerAgreementCard();
    el::Engine engine;
    engine.input().SetScreenSize(540, 960);
    std::ostringstream ignored;
    el::ScenarioRunner runner(engine, ignored);
    ASSERT_TRUE(BuildGameScene(engine.scene(), {.levelFile = TESTS_DIR "/e2e/leave-lot.json"}));
    AddGameScenarioCommands(runner);
    runner.Frames(2);
    ASSERT_TRUE(runner.Execute("click Main/_startButton").has_value());
    ASSERT_TRUE(runner.Execute("swipe car-1 +1").has_value());
    el::Scene& scene = engine.scene();
    el::Text& wallet = *scene.FindObjectsWithTag(hud_tag::kCoins).front()->GetComponent<el::Text>();
    // Measured once, before the flight, so the distances below rely on the wallet staying in
    // place.
    el::Vec2 walletAt =
        el::ui::ScreenCenter(*wallet.gameObject().GetComponent<el::RectTransform>());
    el::GameObject& layer = *scene.FindObject("Coin Flight");
    // Coins already marked for destruction may still be children of the layer, so they are not
    // counted as flying.
    auto flying = [&] {
        std::vector<el::GameObject*> coins;
        for (const auto& child : layer.children())
            if (child->name == "Flying Coin" && !child->IsDestroying())
                coins.push_back(child.get());
        return coins;
    };
    // If no coin ever flew, these starting values would fail the checks after the loop.
    int most = 0;
    std::string paid;
    float closest = 1e9f;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        runner.Frames(1);
        auto coins = flying();
        // The peak within a single frame, so reaching kCoins means that all of them were in the
        // air together.
        most = std::max(most, static_cast<int>(coins.size()));
        if (!coins.empty() && paid.empty())
            paid = wallet.text;  // what the wallet says when the first coin leaves the card
        if (!coins.empty()) {
            EXPECT_EQ(wallet.text, paid) << "the flight changes no number";
        }
        // Keeps the smallest distance in screen pixels over all coins and frames; one coin coming
        // within 30 is enough.
        for (el::GameObject* coin : coins)
            closest = std::min(
                closest, (el::ui::ScreenCenter(*coin->GetComponent<el::RectTransform>()) - walletAt)
                             .Length());
    }
    EXPECT_EQ(most, CoinFlight::kCoins);
    EXPECT_EQ(paid, std::to_string(DataManager::Session().UserCoins)) << "paid by the rules";
    EXPECT_LT(closest, 30) << "they reach the wallet";
    EXPECT_TRUE(flying().empty()) << "and vanish there";
}

}  // namespace
}  // namespace exitlane
