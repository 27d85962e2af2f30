// The level lifecycle: lives, starts, losses, wins, the texts and the attribution milestones.

#include "flow_fixture.h"
#include "platform/log.h"
#include "platform/particles.h"

namespace exitlane::testing {
namespace {

using Lifecycle = FlowTest;

// Ordinary levels get 3 lives up to number 15, 4 from 16 to 30 and 5 from 31, so the cases sit on
// both sides of each step. A challenge has 5 even at number 1, where an ordinary level has 3.
TEST_F(Lifecycle, LivesFollowTheHumanNumberAndEveryChallengeHasFive) {
    struct Case {
        int human;
        bool challenge;
        int lives;
    } cases[] = {{1, false, 3},  {15, false, 3}, {16, false, 4}, {30, false, 4},
                 {31, false, 5}, {1, true, 5},   {3, true, 5}};
    Build();
    for (const Case& c : cases) {
        // Only the session changes here. The level number and lives on display follow after the
        // reload, when a new game manager reads the session. Index 0 serves each case because the
        // catalogue's entries are all alike.
        session().SetLevel(c.human, 0, c.challenge);
        Reload();
        EXPECT_EQ(game().AmountOfLife(), c.lives) << c.human;
        EXPECT_EQ(Text("LifeCount"), std::to_string(c.lives)) << c.human;
        EXPECT_EQ(Text("LevelNumber"),
                  (c.challenge ? "CHALLENGE " : "LEVEL ") + std::to_string(c.human));
    }
}

TEST_F(Lifecycle, PlayStartsOnlyWithTheStartButton) {
    LevelEvents events;
    Build();
    EXPECT_FALSE(game().isGameStarted);
    EXPECT_TRUE(events.starts.empty());
    // Building a level must not count as starting it: the start event and its milestone both wait
    // for the button.
    EXPECT_TRUE(milestones->lines().empty());
    game().StartButton();
    EXPECT_TRUE(game().isGameStarted);
    // A start from the button reports "next_level" as its origin, even for the first level a
    // player sees.
    EXPECT_EQ(events.starts, (std::vector<LevelEvents::Start>{{1, false, "next_level"}}));
    EXPECT_EQ(milestones->lines(), std::vector<std::string>{R"({"event":"start1"})"});
}

TEST_F(Lifecycle, TheLastLifeEndsTheLevelOnceWhateverCrashesFollow) {
    LevelEvents events;
    Build();
    game().StartButton();
    game().CarCrash();
    game().CarCrash();
    EXPECT_EQ(Text("LifeCount"), "1");
    EXPECT_TRUE(events.failures.empty());
    // One collision of two moving cars reports twice.
    game().CarCrash();
    // The third crash has already taken the last life and ended play, so this fourth one must
    // neither bring the count to -1 nor raise a second failure.
    game().CarCrash();
    EXPECT_EQ(game().AmountOfLife(), 0);
    EXPECT_EQ(Text("LifeCount"), "0");
    EXPECT_FALSE(game().isGameStarted);
    EXPECT_EQ(events.failures, (std::vector<LevelEvents::Level>{{1, false}}));
    EXPECT_EQ(milestones->lines().back(), R"({"event":"over22"})");
    // One milestone for the start and one for the loss. A third line would mean that the extra
    // crash had been reported too.
    EXPECT_EQ(milestones->lines().size(), 2u);
}

// Crashes count only while isGameStarted is true, so the full 3 lives of level 1 remain.
TEST_F(Lifecycle, ACrashBeforePlayStartsCostsNothing) {
    Build();
    game().CarCrash();
    EXPECT_EQ(game().AmountOfLife(), 3);
    EXPECT_EQ(Text("LifeCount"), "3");
}

TEST_F(Lifecycle, RetryKeepsTheCarsWhereTheyAreAndRestartBuildsTheLevelAgain) {
    LevelEvents events;
    Build();
    game().StartButton();
    Car* left = cars().front();
    // The handle turns false once its car is destroyed, which lets the test tell a kept car from a
    // new one. The raw pointer would dangle after the restart below.
    el::Handle<Car> moved(left);
    left->Move(-1);
    Seconds(2);
    // The position is read after 120 frames, and the retry has to leave the car exactly there.
    el::Vec3 where = left->transform().position();
    for (int i = 0; i < 3; ++i)
        game().CarCrash();
    ASSERT_FALSE(game().isGameStarted);

    // A retry refills the lives and resumes play without touching the level, so the handle stays
    // valid.
    game().RetryGame();
    Frames(3);
    EXPECT_TRUE(game().isGameStarted);
    EXPECT_EQ(game().AmountOfLife(), 3);
    EXPECT_EQ(Text("LifeCount"), "3");
    ASSERT_TRUE(moved) << "the same cars";
    EXPECT_EQ(moved->transform().position(), where);

    game().CarCrash();
    // The restart is asked for from inside a frame, like a real button press. With the two frames
    // after it, the old cars are gone and the new level is built and in play.
    InNextFrame([&] { game().RestartCurrentLevel(); });
    Frames(2);
    EXPECT_FALSE(moved) << "a restart builds new cars";
    // The new left car stands at its catalogue place, x = -4. Its height in play is 0.6, although
    // the level data gives 0.
    EXPECT_EQ(cars().front()->transform().position(), (el::Vec3{-4, 0.6f, 0}));
    EXPECT_EQ(game().AmountOfLife(), 3);
    EXPECT_TRUE(game().isGameStarted);
    std::vector<std::string> froms;
    for (auto& start : events.starts)
        froms.push_back(start.from);
    // Each way into play names itself: the button, then the retry as "skip", then the restart.
    EXPECT_EQ(froms, (std::vector<std::string>{"next_level", "skip", "restart"}));
}

// The pay is coinCount times coinXCount: 50 * 2 = 100 for an ordinary level, 200 * 2 = 400 for a
// challenge. Level 20 also opens challenge 20 / 10 = 2, while 21 and 7 are not multiples of ten
// and open none.
TEST_F(Lifecycle, TheWinnerRoutineWaitsThenAnnouncesPaysAndAdvances) {
    struct Case {
        int human;
        bool challenge;
        LevelReward reward;
        int coins;
    } cases[] = {{20, false, {50, 2, 2}, 100},
                 {21, false, {50, 2, 0}, 100},
                 {7, false, {50, 2, 0}, 100},
                 {2, true, {200, 2, 0}, 400}};
    Build();
    for (const Case& c : cases) {
        // A new player each time, on that level.
        el::InstallPrefs(el::PreferenceStore::OpenInMemory());
        // The session is held apart from the store, so it has to be reset as well. Otherwise the
        // coins of the case before would break the check for 0 coins below.
        DataManager::Reset();
        // A challenge's catalogue index is its number less one, so challenge 2 is entry 1.
        session().SetLevel(c.human, c.challenge ? c.human - 1 : 0, c.challenge);
        Reload();
        LevelEvents events;
        game().StartButton();
        // Read before the win, because winning moves the session on: after level 20 it would
        // describe level 21, which opens no challenge.
        LevelReward reward = game().CurrentLevelReward();
        EXPECT_EQ(reward.coinCount, c.reward.coinCount) << c.human;
        EXPECT_EQ(reward.coinXCount, c.reward.coinXCount) << c.human;
        EXPECT_EQ(reward.openChallengeNumber, c.reward.openChallengeNumber) << c.human;

        AllCarsReachTheExit();
        EXPECT_FALSE(game().isGameStarted) << "input stops at once";
        EXPECT_TRUE(game().confeti && game().confeti->isPlaying());
        // 1.45 s is 87 frames, just short of the 90 that make 1.5 s. The 6 frames of the later 0.1
        // s cross that mark.
        Seconds(1.45);
        EXPECT_TRUE(events.passes.empty()) << "1.5 s of game time first";
        EXPECT_EQ(session().UserCoins, 0);
        Seconds(0.1);
        EXPECT_EQ(events.passes, (std::vector<LevelEvents::Level>{{c.human, c.challenge}}))
            << "the level just won";
        EXPECT_EQ(session().UserCoins, c.coins);
        EXPECT_EQ(Text("CurrentCoin"), std::to_string(c.coins));
        // An ordinary win moves to the next number, but a won challenge stays the current level.
        EXPECT_EQ(session().CurrentLevelHumanNumber(), c.challenge ? c.human : c.human + 1);
        EXPECT_EQ(session().CurrentLevelIsChallange(), c.challenge);
    }
}

TEST_F(Lifecycle, AWinReportsTheLevelCompleteAndLevelUpMilestones) {
    Build();
    game().StartButton();
    AllCarsReachTheExit();
    // 96 frames, enough to pass the 1.5 s wait after which the win is announced.
    Seconds(1.6);
    EXPECT_EQ(milestones->lines(),
              (std::vector<std::string>{R"({"event":"start1"})", R"({"event":"done33"})",
                                        R"({"event":"upup44"})"}));
}

TEST_F(Lifecycle, ARebuildDuringTheWinnerWaitStopsTheRoutine) {
    LevelEvents events;
    Build();
    game().StartButton();
    AllCarsReachTheExit();
    Seconds(0.5);
    InNextFrame([&] { game().RestartCurrentLevel(); });
    // About 2.5 s have passed since the win by the end of this, so a routine that was still
    // running would have paid and advanced by then.
    Seconds(2);
    EXPECT_TRUE(events.passes.empty());
    EXPECT_EQ(session().UserCoins, 0);
    EXPECT_EQ(session().CurrentLevelHumanNumber(), 1);
    EXPECT_TRUE(game().isGameStarted) << "the restarted level is in play";
}

TEST_F(Lifecycle, AReturningPlayerResumesAfterTheHighestWonLevel) {
    // The document of a player who has won levels 1 and 2, in a three-level catalogue.
    el::Prefs().SetString(
        "ohAjhajCqn83869",
        R"({"UserCoins":200,"LevelCompleteds":[{"LevelHumanNumber":1},{"LevelHumanNumber":2}]})");
    // Capturing starts before Build so that messages logged while the scene is set up are seen
    // too.
    el::log::Capture log;
    Build(3, 1);
    EXPECT_EQ(session().CurrentLevelHumanNumber(), 3);
    EXPECT_EQ(session().CurrentLevelIndex(), 2);
    EXPECT_EQ(Text("LevelNumber"), "LEVEL 3");
    EXPECT_EQ(Text("CurrentCoin"), "200");
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find("No level catalogue"), std::string::npos) << line.text;
}

TEST_F(Lifecycle, OnlyTheFirstGameManagerLoadsTheSave) {
    el::Prefs().SetString("ohAjhajCqn83869", R"({"UserCoins":200})");
    Build();
    EXPECT_EQ(engine.time().targetFrameRate(), 60);
    el::Prefs().SetString("ohAjhajCqn83869", R"({"UserCoins":999})");
    // The rate is cleared so that the 60 found after the reload must have been set by the new game
    // manager. The 999 coins in the store play the same part for the save: they would show if it
    // were loaded again.
    engine.time().SetTargetFrameRate(0);
    Reload();
    EXPECT_EQ(engine.time().targetFrameRate(), 60) << "every game manager asks for the rate";
    EXPECT_EQ(session().UserCoins, 200);
    EXPECT_EQ(Text("CurrentCoin"), "200");
}

}  // namespace
}  // namespace exitlane::testing
