// The challenges panel on the game's scene: one item per challenge in each record state,
// unlocking with coins, playing, and the ways back; the challenge start menu.

#include <optional>

#include "game_menus_fixture.h"
#include "persistence/consts.h"
#include "persistence/user_save_model.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/ui_grid_layout.h"
#include "platform/ui_text.h"
#include "ui/menus/challenge_items.h"
#include "ui/menus/challenges_panel_menu.h"

namespace {

using exitlane::LevelChallengeInfo;
using exitlane::MenuType;
using ui_test::GameMenusTest;

LevelChallengeInfo Record(int number, bool available, bool purchased, bool won) {
    LevelChallengeInfo record;
    record.LevelHumanNumber = number;
    record.IsAvailableForPurchase = available;
    record.IsPurchased = purchased;
    record.IsWinner = won;
    return record;
}

/// What one item shows: its look and its texts.
struct ItemLook {
    // `number` is the challenge's own number except on a reach item, where it is the level that
    // opens the challenge: challenge 4 reads 40. `detail` holds the price, the reward or the moves
    // left, depending on the look, and stays empty for reach.
    std::string look, number, detail;
    bool operator==(const ItemLook&) const = default;
};

// gtest finds this through argument-dependent lookup and prints items with it when a comparison
// fails, so it has to stay in the namespace of ItemLook.
std::ostream& operator<<(std::ostream& out, const ItemLook& item) {
    return out << item.look << " " << item.number << " " << item.detail;
}

class PanelTest : public GameMenusTest {
protected:
    // Asks the menu controller on each call and keeps no reference, so a test can use it again
    // after a reload.
    exitlane::ChallengesPanelMenu& panel() {
        return Menu<exitlane::ChallengesPanelMenu>(MenuType::ChallengesPanel);
    }

    /// The game's scene with `challenges` challenges for a player whose stored progress the
    /// game has loaded, as it has for anyone who has won a level.
    void Start(int challenges) {
        // The save has to come before the reload, which then finds a stored document to load.
        // Tests change the session after this call, so their records are not in that document
        // until the game saves again.
        Build(20, challenges);
        exitlane::DataManager::SaveData();
        Reload();
    }

    void OpenPanel() { Click(MenuType::Main, "_challengesButton"); }

    /// The items of the grid, in order.
    std::vector<ItemLook> Items() {
        // Reads the live children of the grid on every call, so a result describes only the moment
        // it was taken; call it again after a click.
        std::vector<ItemLook> out;
        for (const auto& child : panel()._grid->gameObject().children()) {
            // Items of the pages not shown are skipped here as well: with 14 challenges the grid
            // has 14 children, yet a full page gives six.
            if (!child->activeSelf())
                continue;  // an item on its way out
            // A child with none of the four components is left out, so a missing item shows up as
            // a shorter list.
            if (auto* i = child->GetComponent<exitlane::ChallengeReachItem>())
                out.push_back({"reach", i->_LvlNumber->text, ""});
            else if (auto* i = child->GetComponent<exitlane::ChallengeLockItem>())
                out.push_back({"locked", i->_LvlNumber->text, i->_coinForUnlock->text});
            else if (auto* i = child->GetComponent<exitlane::ChallengeUnLockItem>())
                out.push_back({"unlocked", i->_LvlNumber->text, i->_coinReward->text});
            else if (auto* i = child->GetComponent<exitlane::ChallengeSuccessItem>())
                out.push_back({"won", i->_LvlNumber->text, i->_countMovesLeft->text});
        }
        return out;
    }

    /// The stored document, as the next run would read it.
    static std::optional<exitlane::UserSaveModel> Stored() {
        // Goes to the preference store and not to the session, so a change that was made in memory
        // but never saved does not pass.
        return exitlane::ReadSaveDocument(el::Prefs().GetString(exitlane::Consts::SAVE_KEY_NAME))
            .model;
    }
};

TEST_F(PanelTest, EveryChallengeOfTheCatalogueHasTheItemOfItsState) {
    Start(5);
    // The records stand in falling order and the items are still expected as 1 to 5, so the order
    // must not come from the records. Challenge 4 has a record with no flag set and challenge 5
    // has none; both show as reach.
    session().LevelChallenges = {Record(7, true, false, false), Record(4, false, false, false),
                                 Record(3, true, true, true), Record(2, true, true, false),
                                 Record(1, true, false, false)};
    OpenPanel();
    // The price expected is 100 times the challenge number and the reward 200 times: challenge 1
    // costs 100, challenge 2 pays 400.
    EXPECT_EQ(Items(), (std::vector<ItemLook>{{"locked", "1", "100"},
                                              {"unlocked", "2", "400"},
                                              {"won", "3", "0"},
                                              {"reach", "40", ""},
                                              {"reach", "50", ""}}))
        << "challenge 7 is beyond the catalogue; a record opened by nothing shows as reach";
}

TEST_F(PanelTest, ANewPlayerSeesTheLevelsThatOpenEachChallenge) {
    Start(3);
    OpenPanel();
    EXPECT_FALSE(panel()._nextPageButton) << "one page needs no buttons to turn it";
    EXPECT_EQ(Items(), (std::vector<ItemLook>{
                           {"reach", "10", ""}, {"reach", "20", ""}, {"reach", "30", ""}}));
    // Buttons of items are looked up as the challenge number, a slash and the field name.
    EXPECT_EQ(panel().GetButton("1/unlockBtn"), nullptr) << "reach items have no button";
}

TEST_F(PanelTest, UnlockingNeedsTheWholePriceThenSavesAndShowsThePlayItem) {
    Start(3);
    session().LevelChallenges = {Record(2, true, false, false)};
    // Challenge 2 costs 200, so 150 coins are not enough: the click must leave the coins, the
    // record and the item as they were.
    session().UserCoins = 150;
    OpenPanel();
    Click(MenuType::ChallengesPanel, "2/unlockBtn");
    EXPECT_EQ(session().UserCoins, 150);
    EXPECT_FALSE(session().LevelChallenges[0].IsPurchased);
    EXPECT_EQ(Items()[1], (ItemLook{"locked", "2", "200"}));

    // Set while the panel is open, so the second click has to check the coins held now and not
    // those at opening: 250 - 200 leaves 50.
    session().UserCoins = 250;
    Click(MenuType::ChallengesPanel, "2/unlockBtn");
    EXPECT_EQ(session().UserCoins, 50);
    EXPECT_EQ(Text("CurrentCoin"), "50");
    EXPECT_EQ(Items()[1], (ItemLook{"unlocked", "2", "400"}));
    // The play item takes the place of the locked one; a leftover locked item that was still
    // active would make four.
    EXPECT_EQ(Items().size(), 3u);
    auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->UserCoins, 50);
    EXPECT_TRUE(stored->LevelChallenges[0].IsPurchased);
}

TEST_F(PanelTest, ManyChallengesStandOnPagesThatOpenWhereThePlayerIs) {
    Start(14);  // pages of six: 1-6, 7-12, 13-14
    session().LevelChallenges = {Record(1, true, true, true), Record(8, true, false, false)};
    session().UserCoins = 1000;
    OpenPanel();
    // Pages count from 0 here, while the page text counts from 1: challenge 8 is on page (8 - 1) /
    // 6 = 1, shown as "2 / 3".
    EXPECT_EQ(panel().page(), 1) << "the page of challenge 8, the furthest reached";
    std::vector<ItemLook> page = Items();
    ASSERT_EQ(page.size(), 6u);
    // Challenge 7 opens this page and has no record, so it shows the level that opens it.
    EXPECT_EQ(page[0], (ItemLook{"reach", "70", ""}));
    EXPECT_EQ(page[1], (ItemLook{"locked", "8", "800"}));
    EXPECT_EQ(panel()._pageText->text, "2 / 3");
    EXPECT_EQ(panel()._grid->gameObject().children().size(), 14u) << "every item is made";

    Click(MenuType::ChallengesPanel, "8/unlockBtn");
    EXPECT_EQ(panel().page(), 1) << "an unlock keeps the page";
    EXPECT_EQ(Items()[1], (ItemLook{"unlocked", "8", "1600"}));

    Click(MenuType::ChallengesPanel, "_nextPageButton");
    EXPECT_EQ(Items(), (std::vector<ItemLook>{{"reach", "130", ""}, {"reach", "140", ""}}));
    EXPECT_FALSE(panel()._nextPageButton->interactable) << "the last page";
    // The button is still there but not interactable, so this press must not move past page 2, the
    // last.
    Click(MenuType::ChallengesPanel, "_nextPageButton");
    EXPECT_EQ(panel().page(), 2);

    // Two steps back, from page 2 through 1 to 0.
    Click(MenuType::ChallengesPanel, "_previousPageButton");
    Click(MenuType::ChallengesPanel, "_previousPageButton");
    EXPECT_EQ(Items()[0], (ItemLook{"won", "1", "0"}));
    EXPECT_FALSE(panel()._previousPageButton->interactable) << "the first page";
    EXPECT_EQ(panel()._pageText->text, "1 / 3");
}

TEST_F(PanelTest, PlayStartsTheChallengeAndItsStartMenuLeadsBack) {
    Start(3);
    // Level 30 is stored as won so that leaving the challenge has a known level to return to, 31.
    session().LevelCompleteds.push_back({30, 3, 100, true});
    // The challenge is already won, and its item must still offer a play button.
    session().LevelChallenges = {Record(3, true, true, true)};
    OpenPanel();
    Click(MenuType::ChallengesPanel, "3/playBtn");
    Frames(3);
    EXPECT_TRUE(session().CurrentLevelIsChallange());
    EXPECT_EQ(session().CurrentLevelHumanNumber(), 3);
    EXPECT_EQ(Stack(), std::vector{MenuType::ChallengeGameMenu});
    EXPECT_EQ(Text("LevelNumber"), "CHALLENGE 3");
    EXPECT_EQ(Text("LifeCount"), "5");

    // Fetched before the click, because the check that follows looks at this same object once it
    // is hidden.
    el::Button& start = Button(MenuType::ChallengeGameMenu, "_startButton");
    Click(MenuType::ChallengeGameMenu, "_startButton");
    EXPECT_TRUE(game().isGameStarted);
    EXPECT_FALSE(start.gameObject().activeSelf());
    Click(MenuType::ChallengeGameMenu, "_settingButton");
    // The stack lists the bottom menu first, so settings lie over the challenge menu. They must be
    // closed before its back button is used.
    EXPECT_EQ(Stack(), (std::vector{MenuType::ChallengeGameMenu, MenuType::Setting}));
    Click(MenuType::Setting, "_backButton");

    Click(MenuType::ChallengeGameMenu, "_backButton");
    Frames(3);
    EXPECT_FALSE(session().CurrentLevelIsChallange());
    EXPECT_EQ(Stack(), std::vector{MenuType::Main});
    EXPECT_EQ(Text("LevelNumber"), "LEVEL 31") << "after the last won level";
}

TEST_F(PanelTest, BackOpensTheMainMenuAgainOrLeavesChallengeMode) {
    Start(3);
    OpenPanel();
    // Outside challenge mode, back takes the panel off the stack and puts a second main menu over
    // the one it was opened from.
    Click(MenuType::ChallengesPanel, "_backButton");
    EXPECT_EQ(Stack(), (std::vector{MenuType::Main, MenuType::Main}))
        << "the main menu stands twice";

    session().LevelCompleteds.push_back({12, 3, 100, true});
    // The second half repeats the step back in challenge mode. The panel is opened through the
    // controller here, not by a click, so the frames that Click would run for the tweens are run
    // by hand.
    game().StartChallangeMode(1);
    Reload();
    menus().OpenMenu(MenuType::ChallengesPanel);
    Frames(30);
    Click(MenuType::ChallengesPanel, "_backButton");
    Frames(3);
    EXPECT_FALSE(session().CurrentLevelIsChallange());
    // Level 12 was the last one won, so the ordinary level is 13.
    EXPECT_EQ(session().CurrentLevelHumanNumber(), 13);
    EXPECT_EQ(Stack(), std::vector{MenuType::Main}) << "a fresh scene on the ordinary level";
}

}  // namespace
