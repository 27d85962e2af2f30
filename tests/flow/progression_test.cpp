// Progression and rewards: the records of a win, challenges, coins and their saves.

#include <climits>

#include "flow_fixture.h"
#include "persistence/consts.h"
#include "platform/log.h"

namespace exitlane::testing {
namespace {

using Progression = FlowTest;

TEST_F(Progression, AWonLevelIsRecordedAdvancedAndPaidWithThreeSaves) {
    Build();
    // The capture starts after Build, so only the saves made by LevelUp are counted.
    el::log::Capture log;
    game().LevelUp(100);
    ASSERT_EQ(session().LevelCompleteds.size(), 1u);
    EXPECT_EQ(session().LevelCompleteds[0], (LevelInfo{1, 3, 100, true}));
    EXPECT_EQ(session().UserCoins, 100);
    EXPECT_EQ(session().CurrentLevelHumanNumber(), 2);
    EXPECT_EQ(session().CurrentLevelIndex(), 1);
    EXPECT_EQ(log.Count("Data is saved!"), 3) << "records, level advance, coins";
    // The balance is looked up in the store itself: the last save has to come after the coins were
    // added, or the stored text would lack the 100.
    EXPECT_NE(el::Prefs().GetString(Consts::SAVE_KEY_NAME).find(R"("UserCoins":100)"),
              std::string::npos);
}

// Winning level 4 again adds no second record. The existing one has its second value raised from 0
// to 3 but keeps its pay of 7, not the new 100.
TEST_F(Progression, AWonLevelAgainKeepsItsRecordAndItsFirstPay) {
    Build();
    session().LevelCompleteds = {{4, 0, 7, true}};
    session().SetLevel(4, 3, false);
    game().LevelUp(100);
    ASSERT_EQ(session().LevelCompleteds.size(), 1u);
    EXPECT_EQ(session().LevelCompleteds[0], (LevelInfo{4, 3, 7, true}));
}

// The cases run in order on one player, so the list builds up: 10 opens challenge 1, a second win
// of 10 adds nothing, and 20 opens challenge 2.
TEST_F(Progression, EveryTenthLevelOpensItsChallengeOnce) {
    Build();
    struct Case {
        int human;
        std::vector<int> challenges;
    } cases[] = {{9, {}}, {10, {1}}, {10, {1}}, {11, {1}}, {20, {1, 2}}};
    for (const Case& c : cases) {
        // Set anew for each case because LevelUp has moved the session on, for example from 10 to
        // 11.
        session().SetLevel(c.human, 0, false);
        game().LevelUp(100);
        std::vector<int> numbers;
        for (const LevelChallengeInfo& record : session().LevelChallenges)
            numbers.push_back(record.LevelHumanNumber);
        EXPECT_EQ(numbers, c.challenges) << c.human;
    }
    // A newly opened challenge can be bought but is neither bought nor won. Its reward is the 100
    // that was passed to LevelUp.
    LevelChallengeInfo first = session().LevelChallenges[0];
    EXPECT_EQ(first.CountStars, 3);
    EXPECT_EQ(first.CoinReward, 100);
    EXPECT_TRUE(first.IsAvailableForPurchase);
    EXPECT_FALSE(first.IsWinner);
    EXPECT_FALSE(first.IsPurchased);
}

TEST_F(Progression, AWonChallengeIsRecordedPaidAndStaysInChallengeMode) {
    Build();
    LevelChallengeInfo opened;
    // The challenge has to be in the records already, since the win updates this record and adds
    // nothing to LevelCompleteds.
    opened.LevelHumanNumber = 2;
    opened.CoinReward = 100;
    opened.IsAvailableForPurchase = opened.IsPurchased = true;
    session().LevelChallenges = {opened};
    game().StartChallangeMode(2);
    // Capturing starts after the switch to challenge mode, so that call's saving stays out of the
    // count.
    el::log::Capture log;
    game().LevelUp(400);
    EXPECT_TRUE(session().LevelChallenges[0].IsWinner);
    EXPECT_EQ(session().LevelChallenges[0].CoinReward, 400);
    EXPECT_EQ(session().UserCoins, 400);
    EXPECT_EQ(session().CurrentLevelHumanNumber(), 2);
    EXPECT_EQ(session().CurrentLevelIndex(), 1);
    EXPECT_TRUE(session().CurrentLevelIsChallange());
    // One save fewer than for an ordinary win, because a challenge does not advance the level.
    EXPECT_EQ(log.Count("Data is saved!"), 2) << "the record, then the coins";
    EXPECT_TRUE(session().LevelCompleteds.empty());
}

TEST_F(Progression, ChallengeModeStartsOnTheChallengeAndEndsAfterTheLastWonLevel) {
    Build(20, 5);
    // The numbers are out of order on purpose: play must resume after the highest, 35, and not
    // after the last one added, 7.
    for (int human : {1, 12, 35, 7})
        session().LevelCompleteds.push_back({human, 3, 100, true});
    el::log::Capture log;
    game().StartChallangeMode(3);
    EXPECT_EQ(session().CurrentLevelHumanNumber(), 3);
    EXPECT_EQ(session().CurrentLevelIndex(), 2);
    EXPECT_TRUE(session().CurrentLevelIsChallange());
    game().StopChallangeMode();
    EXPECT_EQ(session().CurrentLevelHumanNumber(), 36);
    // Level 36 lies beyond the 20 entries, so its index is 36 modulo 20 = 16.
    EXPECT_EQ(session().CurrentLevelIndex(), 16);
    EXPECT_FALSE(session().CurrentLevelIsChallange());
    EXPECT_EQ(log.Count("Data is saved!"), 2);
}

// INT_MAX - 50 + 100 does not fit in an int, so the balance stops at INT_MAX instead of
// overflowing. A negative amount takes coins away, 5 - 3 = 2, and adding 0 still saves once.
TEST_F(Progression, CoinsStopAtTheLargestBalance) {
    Build();
    struct Case {
        int before, added, after;
    } cases[] = {
        {100, 0, 100}, {INT_MAX - 50, 100, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX}, {5, -3, 2}};
    for (const Case& c : cases) {
        session().UserCoins = c.before;
        el::log::Capture log;
        game().AddCoin(c.added);
        EXPECT_EQ(session().UserCoins, c.after) << c.before << " + " << c.added;
        EXPECT_EQ(Text("CurrentCoin"), std::to_string(c.after));
        EXPECT_EQ(log.Count("Data is saved!"), 1);
    }
    // The store holds the balance of the last case, 2.
    EXPECT_NE(el::Prefs().GetString(Consts::SAVE_KEY_NAME).find(R"("UserCoins":2)"),
              std::string::npos);
}

}  // namespace
}  // namespace exitlane::testing
