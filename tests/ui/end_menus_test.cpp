// The level-complete and game-over menus on the game's scene: what they show and where their
// buttons lead in an ordinary level and in a challenge.

#include "game_menus_fixture.h"
#include "platform/game_object.h"
#include "platform/tween_animation.h"
#include "platform/ui_text.h"
#include "ui/menus/end_screen_menu.h"
#include "ui/menus/game_over_menu.h"

namespace {

using exitlane::EndScreenMenu;
using exitlane::GameManager;
using exitlane::MenuType;
using ui_test::GameMenusTest;

// Brings the game to the end of a level for the tests: `PlayLevel` chooses and starts it, then
// `Win` or `Lose` finishes it and lets enough time pass for the closing menu to be up.
class EndMenusTest : public GameMenusTest {
protected:
    /// Puts the session on `human` (a challenge when set), reloads and starts play.
    void PlayLevel(int human, bool challenge) {
        // Builds only when no game exists yet, so a test can call this again, for another level,
        // on the scene it already has.
        if (!GameManager::Instance())
            Build();
        // The second argument is one less than the human number: level 10 passes 9.
        session().SetLevel(human, human - 1, challenge);
        Reload();
        Click(challenge ? MenuType::ChallengeGameMenu : MenuType::Main, "_startButton");
    }

    void Win() {
        AllCarsReachTheExit();
        Seconds(2);
    }

    /// Crashes the two cars into each other until the lives are gone.
    void Lose() {
        // The number of crashes is not fixed, because an ordinary level and a challenge give
        // different numbers of lives; the game's own flag ends the loop. If play has not started,
        // no crash happens.
        while (game().isGameStarted)
            game().CarCrash();
        Frames(30);
    }

    EndScreenMenu& complete() { return Menu<EndScreenMenu>(MenuType::CompleteStageMenu); }
    // Goes through the text component the menu holds, so the object can be reached while it is
    // inactive too.
    el::GameObject& announcement() { return complete()._challengeLevelOpen->gameObject(); }
};

TEST_F(EndMenusTest, ChangeInfoShowsThePayAndAnnouncesOnlyAnOpenedChallenge) {
    Build();
    menus().OpenMenu(MenuType::CompleteStageMenu);
    // A zero as the last argument means that no challenge was opened, so the announcement must
    // stay hidden.
    complete().ChangeInfo(50, 2, 0);
    EXPECT_EQ(complete()._coinCount->text, "50");
    EXPECT_EQ(complete()._coinXCount->text, "2");
    EXPECT_FALSE(announcement().activeSelf());

    // The same open menu is filled a second time, which shows that the announcement can be turned
    // on after having been off.
    complete().ChangeInfo(50, 2, 3);
    EXPECT_TRUE(announcement().activeSelf());
    EXPECT_EQ(complete()._challengeLevelOpen->text, "CHALLENGE OPEN #3");
    EXPECT_TRUE(announcement().GetComponent<el::TweenAnimation>()->isPlaying());
}

TEST_F(EndMenusTest, WinningTheTenthLevelShowsItsPayAndTheChallengeItOpens) {
    PlayLevel(10, false);
    Win();
    EXPECT_EQ(Stack(), std::vector{MenuType::CompleteStageMenu})
        << "it takes the main menu's place";
    EXPECT_EQ(complete()._coinCount->text, "50");
    EXPECT_EQ(complete()._coinXCount->text, "2");
    EXPECT_EQ(complete()._challengeLevelOpen->text, "CHALLENGE OPEN #1");
    EXPECT_TRUE(announcement().activeInHierarchy());

    // Next must move the session from level 10 to 11 and load the scene again, which leaves only
    // the main menu on the stack.
    Click(MenuType::CompleteStageMenu, "_nextStageButton");
    Frames(2);
    EXPECT_EQ(session().CurrentLevelHumanNumber(), 11);
    EXPECT_EQ(Stack(), std::vector{MenuType::Main}) << "the scene was loaded again";
    EXPECT_EQ(Text("LevelNumber"), "LEVEL 11");
}

TEST_F(EndMenusTest, NextAfterAWonChallengeLeadsToTheChallengesPanel) {
    // The record is added before `PlayLevel`, so the session already holds it when the scene is
    // built and the challenge starts.
    session().LevelChallenges.push_back({{2, 3, 100, false}, true, true, 0});
    PlayLevel(2, true);
    Win();
    EXPECT_EQ(complete()._coinCount->text, "200");
    EXPECT_FALSE(announcement().activeSelf());
    Click(MenuType::CompleteStageMenu, "_nextStageButton");
    EXPECT_EQ(Stack(), std::vector{MenuType::ChallengesPanel});
    EXPECT_EQ(Text("CurrentCoin"), "400");
    // The session is still on challenge 2 while the panel is open.
    EXPECT_EQ(Text("LevelNumber"), "CHALLENGE 2");
}

TEST_F(EndMenusTest, GameOverOffersRestartInAnOrdinaryLevelOnly) {
    // Both rounds share one scene: the second `PlayLevel` finds the game in place and only changes
    // the level and reloads. The trace names the round in a failure.
    for (bool challenge : {false, true}) {
        SCOPED_TRACE(challenge ? "challenge" : "ordinary level");
        PlayLevel(3, challenge);
        Lose();
        MenuType below = challenge ? MenuType::ChallengeGameMenu : MenuType::Main;
        EXPECT_EQ(Stack(), (std::vector{below, MenuType::GameOver}));
        EXPECT_EQ(Button(MenuType::GameOver, "_restartButton").gameObject().activeSelf(),
                  !challenge);
        EXPECT_TRUE(Button(MenuType::GameOver, "_skipButton").IsInteractable());
        EXPECT_TRUE(Button(MenuType::GameOver, "_homeButton").IsInteractable());
    }
}

TEST_F(EndMenusTest, RestartAfterALossPlaysTheLevelAgainUnderTheMainMenu) {
    PlayLevel(3, false);
    Lose();
    // Created after the loss, so the start made by `PlayLevel` is not recorded and the single
    // event must come from the restart.
    exitlane::testing::LevelEvents events;
    Click(MenuType::GameOver, "_restartButton");
    EXPECT_EQ(Stack(), std::vector{MenuType::Main});
    EXPECT_TRUE(game().isGameStarted);
    EXPECT_EQ(Text("LifeCount"), "3");
    ASSERT_EQ(events.starts.size(), 1u);
    EXPECT_EQ(events.starts[0].from, "restart");
}

TEST_F(EndMenusTest, HomeReloadsAnOrdinaryLevelAndLeadsAChallengeToThePanel) {
    PlayLevel(3, false);
    Lose();
    Click(MenuType::GameOver, "_homeButton");
    Frames(2);
    EXPECT_EQ(Stack(), std::vector{MenuType::Main});
    EXPECT_EQ(session().CurrentLevelHumanNumber(), 3) << "the same level, prepared again";
    // Home only prepares the level; play waits for the start button, unlike after a restart.
    EXPECT_FALSE(game().isGameStarted);

    PlayLevel(2, true);
    Lose();
    // Changed after the loss and before the click, so the displays must pick up the new balance
    // when the panel opens.
    session().UserCoins = 320;
    Click(MenuType::GameOver, "_homeButton");
    EXPECT_EQ(Stack(), (std::vector{MenuType::ChallengeGameMenu, MenuType::ChallengesPanel}));
    // Two menus are on the stack, each with its own coin display, and both must read 320.
    std::vector<std::string> coins;
    for (el::GameObject* display : engine.scene().FindObjectsWithTag("CurrentCoin"))
        coins.push_back(display->GetComponent<el::Text>()->text);
    EXPECT_EQ(coins, (std::vector<std::string>{"320", "320"})) << "the panel shows the coins too";
}

TEST_F(EndMenusTest, TheCardsButtonsAreLockedWhileItCloses) {
    PlayLevel(3, false);
    Lose();
    el::Button& home = Button(MenuType::GameOver, "_homeButton");
    menus().CloseMenu();
    // Checked with no frame in between: the lock must take effect as soon as closing begins, or a
    // late click could still act.
    EXPECT_FALSE(home.IsInteractable());
    // Lets the closing run out, so the menu is opened afresh and not caught halfway.
    Frames(30);
    menus().OpenMenu(MenuType::GameOver);
    EXPECT_TRUE(home.IsInteractable()) << "the menu unlocks its buttons when it opens";
}

}  // namespace
