/*
 * Pins down the save document as text: the exact JSON written, the defaults behind it, and what
 * the reader accepts, repairs or refuses. Most tests pass a model or a text straight through
 * WriteSaveDocument() and ReadSaveDocument(), while those about the date go through
 * DataManager::SaveData() and the fixture's clock. The reader has two levels of failure: text that
 * is no usable JSON object gives an error and no model, while a single bad value gives a model
 * plus an entry in its faults.
 */
#include "persistence/user_save_model.h"

#include <gmock/gmock.h>

#include "persistence_fixture.h"

namespace exitlane::testing {
namespace {

using DocumentTest = PersistenceTest;
using ::testing::HasSubstr;

// A new session differs from a default UserSaveModel, whose switches are off and whose date is
// empty: here the switches are on and the date comes from the clock. The human number counts from
// 1 and the index from 0.
TEST_F(DocumentTest, NewSessionHasTheNewUserValues) {
    UserSessionModel fresh;
    EXPECT_EQ(fresh.CurrentLevelHumanNumber(), 1);
    EXPECT_EQ(fresh.CurrentLevelIndex(), 0);
    EXPECT_FALSE(fresh.CurrentLevelIsChallange());
    EXPECT_TRUE(fresh.IsSoundOn && fresh.IsMusicOn && fresh.IsVibrationOn);
    EXPECT_FALSE(fresh.IsGodMode);
    EXPECT_EQ(fresh.UserCoins, 0);
    EXPECT_TRUE(fresh.LevelCompleteds.empty());
    EXPECT_TRUE(fresh.LevelChallenges.empty());
    EXPECT_EQ(fresh.LastSaveDate, "03/05/2024 01:05:09");
}

// The player who won level 1: the exact stored text, saved while the session points at a
// challenge, which must not show in the document.
TEST_F(DocumentTest, PlayerWhoWonLevelOneIsStoredExactly) {
    session().LevelCompleteds.push_back({1, 3, 100, true});
    session().UserCoins = 100;
    // The current level and its challenge mode belong to the session only, so none of these values
    // may appear in the text below.
    session().SetLevel(4, 3, true);
    _clock->SetLocal(At(2024, 3, 5, 13, 5, 9));
    DataManager::SaveData();
    // The whole text is compared, so the order of the keys and the absence of spaces are part of
    // the format.
    EXPECT_EQ(StoredDocument(),
              R"({"LastSaveDate":"03/05/2024 01:05:09","IsSoundOn":true,"IsMusicOn":true,)"
              R"("IsVibrationOn":true,"UserCoins":100,"IsGodMode":false,"LevelCompleteds":[)"
              R"({"LevelHumanNumber":1,"CountStars":3,"CoinReward":100,"IsWinner":true}],)"
              R"("LevelChallenges":[]})");
}

// The hour runs from 1 to 12, so half past midnight is written 12:30:00 and not 00:30:00; the text
// has no mark for morning or afternoon.
TEST_F(DocumentTest, SaveDateUsesTwelveForMidnight) {
    _clock->SetLocal(At(2024, 3, 5, 0, 30, 0));
    DataManager::SaveData();
    EXPECT_THAT(StoredDocument(), HasSubstr(R"("LastSaveDate":"03/05/2024 12:30:00")"));
}

TEST_F(DocumentTest, ChallengeRecordHasSevenKeysLevelInfoFirst) {
    UserSaveModel model;
    LevelChallengeInfo challenge;
    challenge.LevelHumanNumber = 2;
    challenge.CountStars = 3;
    challenge.CoinReward = 100;
    challenge.IsAvailableForPurchase = true;
    challenge.LeftMoves = -1;
    model.LevelChallenges.push_back(challenge);
    // WriteSaveDocument() does not stamp the date, so the default model's empty one is written as
    // it is. A challenge's four LevelInfo keys come before its own three, and -1 moves are stored
    // unchanged.
    EXPECT_EQ(WriteSaveDocument(model),
              R"({"LastSaveDate":"","IsSoundOn":false,"IsMusicOn":false,"IsVibrationOn":false,)"
              R"("UserCoins":0,"IsGodMode":false,"LevelCompleteds":[],"LevelChallenges":[)"
              R"({"LevelHumanNumber":2,"CountStars":3,"CoinReward":100,"IsWinner":false,)"
              R"("IsAvailableForPurchase":true,"IsPurchased":false,"LeftMoves":-1}]})");
}

TEST_F(DocumentTest, WrittenDocumentReadsBackTheSameModel) {
    UserSaveModel model;
    // The quotes have to be escaped in the JSON, and the last two bytes are one UTF-8 character
    // that must come back whole.
    model.LastSaveDate = "12/31/1999 11:59:59 \"quoted\" \xc3\xa9";
    model.IsMusicOn = true;
    // The lowest 32-bit value, written as a subtraction because 2147483648 alone does not fit an
    // int.
    model.UserCoins = -2147483647 - 1;
    model.IsGodMode = true;
    // Deliberately not in level order: records must come back in the order they were stored.
    model.LevelCompleteds = {{3, 3, 100, true}, {1, 0, 0, true}};
    LevelChallengeInfo challenge;
    challenge.LevelHumanNumber = 1;
    challenge.IsWinner = true;
    challenge.IsPurchased = true;
    challenge.LeftMoves = 2147483647;
    model.LevelChallenges = {challenge};
    auto reading = ReadSaveDocument(WriteSaveDocument(model));
    ASSERT_TRUE(reading.model) << reading.error;
    EXPECT_EQ(*reading.model, model);
}

// Missing keys and null give the default, unknown keys are skipped, and the order of keys and the
// spaces do not matter. A number written as 5.0 is whole and reads as 5.
TEST_F(DocumentTest, ReadingIsTolerant) {
    UserSaveModel coinsOnly;
    coinsOnly.UserCoins = 5;
    UserSaveModel wonTwo;
    wonTwo.IsSoundOn = true;
    wonTwo.LevelCompleteds = {{2, 3, 100, true}};
    struct Case {
        const char* text;
        UserSaveModel expected;
    } cases[] = {
        {"{}", {}},
        {R"({"UserCoins":5})", coinsOnly},
        {R"( { "Unknown" : [1, {"x": null}], "UserCoins" : 5.0 , "IsMusicOn": null } )", coinsOnly},
        {R"({"LevelCompleteds":[{"IsWinner":true,"CoinReward":100,"LevelHumanNumber":2,)"
         R"("CountStars":3,"Extra":"x"}],"IsSoundOn":true,"LevelChallenges":null})",
         wonTwo},
        {R"({"LevelCompleteds":[{"LevelHumanNumber":2,"CountStars":3,"CoinReward":100,)"
         R"("IsWinner":true}],"IsSoundOn":true})",
         wonTwo},
    };
    for (const auto& c : cases) {
        auto reading = ReadSaveDocument(c.text);
        ASSERT_TRUE(reading.model) << c.text << ": " << reading.error;
        EXPECT_EQ(*reading.model, c.expected) << c.text;
    }
}

// The reasons are matched as parts of the error, which may say more around them. A number too
// large for a double, such as 1e1005, fails the whole text while parsing, even though a wrong type
// in the same place would cost only that value.
TEST_F(DocumentTest, UnreadableTextsSayWhatIsWrong) {
    struct Case {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "the text is empty"},
        {R"({"UserCoins":100,"LevelComple)", "parse error"},
        {"not json", "parse error"},
        {"[1,2]", "expected an object, found array"},
        {R"("text")", "expected an object, found string"},
        {R"({"LastSaveDate":1e1005})", "number overflow"},
    };
    for (const auto& c : cases) {
        auto reading = ReadSaveDocument(c.text);
        EXPECT_FALSE(reading.model) << c.text;
        EXPECT_THAT(reading.error, HasSubstr(c.reason)) << c.text;
    }
}

// A value of the wrong type reads as missing and is named; every other value is kept.
TEST_F(DocumentTest, AValueOfTheWrongTypeCountsAsMissing) {
    UserSaveModel won;
    won.IsSoundOn = true;
    won.UserCoins = 7;
    won.LevelCompleteds = {{2, 3, 100, true}};
    // Answers a changed copy of the baseline, so each row states only what its fault costs.
    auto with = [&](auto change) {
        UserSaveModel model = won;
        change(model);
        return model;
    };
    // Ends in a comma, so a row has to add at least one more key after it.
    const std::string sound = R"("IsSoundOn":true,"UserCoins":7,)";
    const std::string level = R"({"LevelHumanNumber":2,"CountStars":3,"CoinReward":100,)"
                              R"("IsWinner":true})";
    // The faults cover each level of the document. 2147483648 is one more than an int holds, and
    // it becomes 0 instead of wrapping. In the 1.5 row "UserCoins" appears twice and the later
    // value counts, so the earlier 7 does not save it. A bad list reads as empty, a bad element is
    // left out and named by its index from 0, and a bad value inside a record costs that value and
    // not the record.
    struct Case {
        std::string text;
        UserSaveModel expected;
        std::string fault;
    } cases[] = {
        {R"({"IsSoundOn":true,"UserCoins":"12","LevelCompleteds":[)" + level + "]}",
         with([](UserSaveModel& m) { m.UserCoins = 0; }),
         "UserCoins: expected a 32-bit integer, found string"},
        {R"({"IsSoundOn":true,"UserCoins":2147483648,"LevelCompleteds":[)" + level + "]}",
         with([](UserSaveModel& m) { m.UserCoins = 0; }),
         "UserCoins: outside 32 bits, found 2147483648"},
        {"{" + sound + R"("LevelCompleteds":[)" + level + "],\"UserCoins\":1.5}",
         with([](UserSaveModel& m) { m.UserCoins = 0; }),
         "UserCoins: not a whole number, found 1.5"},
        {R"({"IsSoundOn":1,"UserCoins":7,"LevelCompleteds":[)" + level + "]}",
         with([](UserSaveModel& m) { m.IsSoundOn = false; }),
         "IsSoundOn: expected true or false, found 1"},
        {"{" + sound + R"("LastSaveDate":7,"LevelCompleteds":[)" + level + "]}", won,
         "LastSaveDate: expected text, found 7"},
        {"{" + sound + R"("LevelCompleteds":{}})",
         with([](UserSaveModel& m) { m.LevelCompleteds.clear(); }),
         "LevelCompleteds: expected an array, found object"},
        {"{" + sound + R"("LevelCompleteds":[)" + level + ",3]}", won,
         "LevelCompleteds[1]: expected an object, found number"},
        {"{" + sound +
             R"("LevelCompleteds":[{"LevelHumanNumber":2,"CountStars":"3",)"
             R"("CoinReward":100,"IsWinner":true}]})",
         with([](UserSaveModel& m) { m.LevelCompleteds[0].CountStars = 0; }),
         "LevelCompleteds[0].CountStars: expected a 32-bit integer, found string"},
        {"{" + sound + R"("LevelCompleteds":[)" + level +
             R"(],"LevelChallenges":[{"LevelHumanNumber":1,"LeftMoves":true}]})",
         with([](UserSaveModel& m) {
             // The inner braces fill the LevelInfo part; the challenge's own members keep their
             // defaults, which is what the unreadable LeftMoves must fall back to.
             m.LevelChallenges = {LevelChallengeInfo{{1, 0, 0, false}}};
         }),
         "LevelChallenges[0].LeftMoves: expected a 32-bit integer, found boolean"},
    };
    for (const auto& c : cases) {
        auto reading = ReadSaveDocument(c.text);
        ASSERT_TRUE(reading.model) << c.text << ": " << reading.error;
        EXPECT_EQ(*reading.model, c.expected) << c.text;
        // The whole list is compared, so a row also fails when one bad value is reported twice or
        // a good one is reported at all.
        EXPECT_EQ(reading.faults, std::vector<std::string>{c.fault}) << c.text;
    }
}

}  // namespace
}  // namespace exitlane::testing
