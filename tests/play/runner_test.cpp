// The runner level: the figure runs and steers on its own track, coins pop up the plus text and
// the praise cycle, enemies and parked cars end the game, the finish wins it.

#include <gtest/gtest.h>

#include <algorithm>

#include "lot_fixture.h"
#include "persistence/data_manager.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "play/player_control.h"
#include "ui/menu_controller.h"
#include "ui/menus/game_over_menu.h"
#include "ui/menus/main_menu.h"

namespace exitlane::testing {
namespace {

class Runner : public Lot {
protected:
    Runner() {
        // A straight track from z = 0 to z = 40; the finish line at z = 30.
        level.path = {MakeBox({0, 0, 0}, {8, 1.2f, 4}), MakeBox({0, 0, 40}, {8, 1.2f, 4})};
        level.finish = MakeBox({0, 0, 30}, {8, 1.2f, 1});
        level.runner = RunnerTrack{{0, 0.8f, 0}, 6, 4, {}, {}, {}};
    }

    PlayerControl& Player() { return *PlayerControl::Instance(); }
    GameManager& Game() { return *GameManager::Instance(); }
    MenuType Menu() { return MenuController::Instance()->GetCurrentMenu(); }
    int Count(const char* tag) { return int(engine.scene().FindObjectsWithTag(tag).size()); }
};

TEST_F(Runner, EveryCycleOfThreeCoinsPraisesTheSecondAndTheThird) {
    level.runner->speed = 1;  // far from the finish all along
    Build();
    struct Seen {
        bool amazing, perfect;
        int counter;
    };
    std::vector<Seen> seen;
    for (int call = 0; call < 6; ++call) {
        Player().PlusSpawner();
        seen.push_back({Game().amazing->gameObject().activeSelf(),
                        Game().perfect->gameObject().activeSelf(), Player().perfectCounter});
        EXPECT_TRUE(Player().plusText->gameObject().activeSelf());
        Seconds(0.7);
        EXPECT_FALSE(Player().plusText->gameObject().activeSelf());
        EXPECT_FALSE(Game().amazing->gameObject().activeSelf());
    }
    std::vector<bool> amazing, perfect;
    std::vector<int> counters;
    for (const Seen& s : seen) {
        amazing.push_back(s.amazing), perfect.push_back(s.perfect), counters.push_back(s.counter);
    }
    EXPECT_EQ(amazing, (std::vector<bool>{false, true, false, false, true, false}));
    EXPECT_EQ(perfect, (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 1, 2, 3}));
    // The banner is back to its size once hidden, ready for its next pop.
    EXPECT_FLOAT_EQ(Game().amazing->transform().localScale().x, 1);
}

TEST_F(Runner, EachCoinOnTheWayPaysOneAndGoes) {
    level.runner->coins = {{0, 0.8f, 4}, {0, 0.8f, 8}, {0, 0.8f, 12}};
    Build();
    int before = DataManager::Session().UserCoins;
    Seconds(2.5);
    EXPECT_EQ(DataManager::Session().UserCoins, before + 3);
    EXPECT_EQ(Count("Coin"), 0);
    EXPECT_EQ(Player().perfectCounter, 3);
}

/// Run into an enemy (true) or a parked car (false).
class RunnerHit : public Runner, public ::testing::WithParamInterface<bool> {};

TEST_P(RunnerHit, EndsTheGameAndTakesWhatWasHitAway) {
    bool enemy = GetParam();
    (enemy ? level.runner->enemies : level.runner->obstacles).push_back({0, 0.6f, 6});
    el::log::Capture log;
    Build();
    Seconds(1.5);
    EXPECT_FALSE(Game().isGameStarted);
    EXPECT_EQ(Menu(), MenuType::GameOver);
    auto& card =
        *dynamic_cast<GameOverMenu*>(MenuController::Instance()->GetMenu(MenuType::GameOver));
    EXPECT_EQ(card._messageText->text, card._runnerMessage) << "no lives were lost";
    EXPECT_EQ(Count(enemy ? "Enemy" : "Car"), 0);
    EXPECT_TRUE(std::ranges::any_of(log.lines(),
                                    [](const auto& line) { return line.text == "Game Over"; }));
}

INSTANTIATE_TEST_SUITE_P(EnemyOrParkedCar, RunnerHit, ::testing::Bool());

/// A runner level (true) or a parking lot (false).
class RunnerMenu : public Runner, public ::testing::WithParamInterface<bool> {};

TEST_P(RunnerMenu, TheMainMenuHidesTheHintAndTellsHowToRunOnlyOnARunnerLevel) {
    bool runner = GetParam();
    if (!runner) {
        level.runner.reset();
        level.cars = {MakeCar("car", {0, 0, 0}, 0)};
    }
    Build();
    Frames(1);
    auto& menu = *dynamic_cast<MainMenu*>(MenuController::Instance()->GetMenu(MenuType::Main));
    EXPECT_EQ(menu._hintButton->gameObject().activeSelf(), !runner);
    EXPECT_EQ(menu._startTipText->text, runner ? menu._runnerTip : "Swipe the cars out of the lot");
}

INSTANTIATE_TEST_SUITE_P(RunnerOrLot, RunnerMenu, ::testing::Bool());

TEST_F(Runner, TheFinishWinsTheLevel) {
    Build();
    Seconds(5.5);  // 30 units at 6 a second
    EXPECT_FALSE(Game().isGameStarted);
    EXPECT_TRUE(Player().confeti->isPlaying());
    Seconds(1.6);
    EXPECT_EQ(Menu(), MenuType::CompleteStageMenu);
}

/// Speeds, in units a second, from a walk to many times the finish's length a frame.
class RunnerSpeed : public Runner, public ::testing::WithParamInterface<float> {};

TEST_P(RunnerSpeed, TheFinishIsReachedHoweverFarAFrameCarriesTheFigure) {
    level.runner->speed = GetParam();
    Build();
    Seconds(30 / GetParam() + 0.5);
    EXPECT_FALSE(Game().isGameStarted) << "the finish was jumped over";
    EXPECT_TRUE(Player().confeti->isPlaying());
    EXPECT_LT(Player().transform().position().z, 31) << "play stops on the finish";
}

INSTANTIATE_TEST_SUITE_P(Runner, RunnerSpeed,
                         ::testing::Values(6.0f, 60.0f, 100.0f, 150.0f, 400.0f, 5000.0f));

TEST_F(Runner, AHorizontalDragSteersTheFigureWithinTheTrack) {
    Build();
    Frames(1);
    el::Transform& figure = Player().transform();
    el::Input& input = engine.input();
    input.QueuePress({540, 960});
    Frames(1);
    input.QueueMove({540 + 90, 960});  // a twelfth of the screen: one unit to the right
    Frames(1);
    EXPECT_NEAR(figure.position().x, 1, 1e-3f);
    input.QueueMove({1080, 960});  // half the screen: six units, but the track ends at four
    Frames(1);
    EXPECT_NEAR(figure.position().x, 4, 1e-3f);
    input.QueueRelease({1080, 960});
    Frames(1);
    EXPECT_GT(figure.position().z, 0.3f);
}

}  // namespace
}  // namespace exitlane::testing
