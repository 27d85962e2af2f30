// The bot: it wins generated levels in their fewest swipes through real swipes and the menus,
// with mistakes it crashes cars, loses levels and plays them again, it steers the runner, and it
// unlocks and plays the challenge that the tenth level opens.

#include "scenario/level_bot.h"

#include <gtest/gtest.h>

#include <sstream>

#include "content/game_scene.h"
#include "headless/scenario_runner.h"
#include "levels/level_puzzle.h"
#include "persistence/data_manager.h"
#include "platform/build_config.h"
#include "platform/prefs.h"
#include "platform/service_slot.h"
#include "puzzle/generator.h"
#include "scenario/scenario_commands.h"
#include "support/outside_services.h"
#include "ui/menu_controller.h"

namespace exitlane {
namespace {

class Bot : public testing::Test {
protected:
    // Ahead of the engine, so that the scene is gone before they go back.
    el::ScopedInstall<el::PreferenceStore> _prefs{nullptr};
    testing_support::FreshOutsideServices _services;
    el::ScopedInstall<el::BuildConfig> _config{nullptr};
    el::Engine engine;
    std::ostringstream log;
    el::ScenarioRunner runner{engine, log};

    /// The game with three generated levels of growing size and the shipped runner level, and
    /// one generated challenge, its advertisements as shipped.
    void SetUp() override {
        DataManager::Reset();
        testing_support::AnswerAgreementCard();
        auto config = el::BuildConfig::Load(EXITLANE_SOURCE_DIR "/config/build.json");
        ASSERT_TRUE(config) << config.error();
        el::InstallBuildConfig(*config);
        engine.input().SetScreenSize(1080, 1920);
        GameContent content;
        for (int vehicles : {3, 6, 10, 8}) {
            auto level = puzzle::Generate({.columns = 6,
                                           .rows = 6,
                                           .vehicles = vehicles,
                                           .walls = 2,
                                           .chain = 2,
                                           .blocked = vehicles / 2,
                                           .seed = std::uint64_t(vehicles)});
            ASSERT_TRUE(level);
            // The lot of 8 cars is the challenge.
            (vehicles == 8 ? content.challenges : content.levels)
                .push_back(std::make_shared<const LevelFile>(
                    LevelOfGrid(level->grid, level->solution.swipes, vehicles, false)));
        }
        auto runnerLevel = LoadLevelFile(EXITLANE_SOURCE_DIR "/levels/bonus/runner-01.json");
        ASSERT_TRUE(runnerLevel) << runnerLevel.error();
        content.levels.push_back(std::make_shared<const LevelFile>(*runnerLevel));
        InstallGameScene(engine.scene(), content);
        AddGameScenarioCommands(runner);
        runner.Frames(3);
    }
};

/// Whether the bot follows the hint button rather than its own solver.
class BotFollowing : public Bot, public testing::WithParamInterface<bool> {
protected:
    /// How many hints showed, by the game's log ("Hint: CAR +1").
    int HintsShown() const {
        std::istringstream lines(log.str());
        int shown = 0;
        for (std::string line; std::getline(lines, line);)
            shown += line.find("Hint: ") != std::string::npos &&
                     (line.ends_with(" +1") || line.ends_with(" -1"));
        return shown;
    }
};

TEST_P(BotFollowing, WinsEveryLevelInItsFewestSwipes) {
    bool hints = GetParam();
    // Two hints in coins, the rest through the rewarded advertisement.
    DataManager::Session().UserCoins = 2 * Hint::Instance()->price;
    LevelBot bot(runner, 1, 0, hints);
    int swipes = 0;
    for (int vehicles : {3, 6, 10}) {
        BotRun run = bot.PlayLevel();
        EXPECT_TRUE(run.won) << "level " << run.level;
        EXPECT_EQ(run.swipes, vehicles);
        EXPECT_GT(run.seconds, 1);
        swipes += run.swipes;
        bot.MoveOn(run);
    }
    EXPECT_EQ(DataManager::Session().CurrentLevelHumanNumber(), 4);
    EXPECT_EQ(HintsShown(), hints ? swipes : 0) << "a hint before every swipe, and only then";
}

INSTANTIATE_TEST_SUITE_P(SolverOrHints, BotFollowing, testing::Bool(),
                         [](const auto& info) { return info.param ? "Hints" : "Solver"; });

TEST_F(Bot, WithMistakesLosesALevelAndPlaysItAgain) {
    LevelBot bot(runner, 7, 1);
    bot.GoToLevel(3);
    BotRun run = bot.PlayLevel();
    EXPECT_EQ(run.level, 3);
    EXPECT_FALSE(run.won) << "every swipe it can get wrong it gets wrong";
    bot.MoveOn(run);
    LevelBot careful(runner, 7, 0);
    BotRun again = careful.PlayLevel();
    EXPECT_EQ(again.level, 3);
    EXPECT_TRUE(again.won);
}

TEST_F(Bot, SteersTheRunnerRoundWhatIsInItsWay) {
    LevelBot bot(runner, 1, 0);
    bot.GoToLevel(4);
    int coins = DataManager::Session().UserCoins;
    BotRun run = bot.PlayLevel();
    EXPECT_TRUE(run.won);
    EXPECT_EQ(run.swipes, 0);
    EXPECT_GT(DataManager::Session().UserCoins, coins) << "coins on the way, then the win's pay";
}

/// The bot on ordinary level 11 of a player who has just won level 10, which opened challenge 1.
class BotAtAChallenge : public Bot {
protected:
    void SetUp() override {
        Bot::SetUp();
        LevelBot careful(runner, 1, 0);
        careful.GoToLevel(10);
        BotRun tenth = careful.PlayLevel();
        ASSERT_TRUE(tenth.won);
        careful.MoveOn(tenth);
        ASSERT_EQ(DataManager::Session().CurrentLevelHumanNumber(), 11);
        coins = DataManager::Session().UserCoins;
    }

    /// Where the bot is back on the ordinary levels after the challenge.
    void ExpectOnLevel11() {
        EXPECT_FALSE(DataManager::Session().CurrentLevelIsChallange());
        EXPECT_EQ(DataManager::Session().CurrentLevelHumanNumber(), 11);
        EXPECT_EQ(MenuController::Instance()->GetCurrentMenu(), MenuType::Main);
    }

    int coins = 0;
};

TEST_F(BotAtAChallenge, UnlocksItWithCoinsWinsItAndGoesBackToTheLevels) {
    LevelBot bot(runner, 1, 0);
    ASSERT_TRUE(bot.OpenChallenge(1));
    EXPECT_EQ(DataManager::Session().UserCoins, coins - 100) << "unlocked for 100 coins";
    BotRun run = bot.PlayLevel();
    EXPECT_TRUE(run.challenge);
    EXPECT_EQ(run.level, 1);
    EXPECT_TRUE(run.won);
    EXPECT_EQ(run.swipes, 8);
    bot.LeaveChallenge();
    ExpectOnLevel11();
    EXPECT_TRUE(DataManager::Session().LevelChallenges.at(0).IsWinner);
    EXPECT_EQ(DataManager::Session().UserCoins, coins - 100 + 400 + 400)
        << "the reward once more for the rewarded advertisement";
}

TEST_F(BotAtAChallenge, FollowingHintsPlaysItByItsOwnSolverForAChallengeHasNoHintButton) {
    LevelBot bot(runner, 1, 0, true);
    ASSERT_TRUE(bot.OpenChallenge(1));
    BotRun run = bot.PlayLevel();
    EXPECT_TRUE(run.won);
    EXPECT_EQ(run.swipes, 8);
}

TEST_F(BotAtAChallenge, LosesItPlaysItAgainFromTheGameOverMenuAndLeavesIt) {
    LevelBot bot(runner, 3, 1);
    ASSERT_TRUE(bot.OpenChallenge(1));
    // With this seed the ways on from the losses take both the rewarded skip and home (then play
    // again from the panel); each ends in the challenge played once more.
    for (int attempt = 0; attempt < 4; ++attempt) {
        BotRun run = bot.PlayLevel();
        EXPECT_TRUE(run.challenge);
        EXPECT_FALSE(run.won);
        EXPECT_GT(run.swipes, 0) << "attempt " << attempt;
        if (attempt < 3)
            bot.MoveOn(run);
    }
    bot.LeaveChallenge();
    ExpectOnLevel11();
    EXPECT_FALSE(DataManager::Session().LevelChallenges.at(0).IsWinner);
}

TEST_F(BotAtAChallenge, CannotPlayAChallengeWithoutTheCoinsOrNotInTheCatalogue) {
    LevelBot bot(runner, 1, 0);
    EXPECT_FALSE(bot.OpenChallenge(2)) << "the catalogue has one challenge";
    DataManager::Session().UserCoins = 99;
    EXPECT_FALSE(bot.OpenChallenge(1));
    EXPECT_EQ(DataManager::Session().UserCoins, 99);
    ExpectOnLevel11();
}

}  // namespace
}  // namespace exitlane
