// The progress code: the save document as a short text with a check, and the codes it refuses.

#include "persistence/progress_code.h"

#include <gtest/gtest.h>

namespace exitlane {
namespace {

/// A player who won levels 1 to `levels` in order, each opening its challenge every tenth level.
UserSaveModel WonInOrder(int levels) {
    UserSaveModel model;
    model.IsSoundOn = true;
    model.IsVibrationOn = true;
    // Equals the sum of the rewards below: 300 levels at 100 each give 30000 coins.
    model.UserCoins = 100 * levels;
    for (int n = 1; n <= levels; ++n)
        model.LevelCompleteds.push_back({n, 3, 100, true});
    // Integer division: 300 levels open challenges 1 to 30, and 25 levels open 1 and 2.
    for (int n = 1; n <= levels / 10; ++n) {
        LevelChallengeInfo c;
        c.LevelHumanNumber = n;
        c.CountStars = 3;
        c.CoinReward = 100;
        c.IsAvailableForPurchase = true;
        model.LevelChallenges.push_back(c);
    }
    return model;
}

// The 300 level records and 30 challenges fit because consecutive numbers can be written as a
// range, such as 1-5 in the codes further down.
TEST(ProgressCode, ThreeHundredLevelsWonInOrderFitInUnder120CharactersAndComeBackWhole) {
    UserSaveModel model = WonInOrder(300);
    std::string code = WriteProgressCode(model);
    EXPECT_LT(code.size(), 120u) << code;
    auto read = ReadProgressCode(code);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, model);
}

TEST(ProgressCode, UnusualStarsPaysAndChallengeStatesComeBackAndCaseAndSpacesDoNotMatter) {
    // 25 levels give two challenges, so indexes 0 and 1 below both exist.
    UserSaveModel model = WonInOrder(25);
    model.IsMusicOn = true;
    model.IsSoundOn = false;
    model.UserCoins = 2'147'483'647;
    // Index 4 is level 5 and index 5 is level 6; both now differ from the usual three stars and
    // 100 coins inside an unbroken run of levels.
    model.LevelCompleteds[4].CountStars = 0;
    model.LevelCompleteds[5].CoinReward = 0;
    // Level 40 leaves a gap after 25, and its pay of 100000 is the highest that a code may hold.
    model.LevelCompleteds.push_back({40, 2, 100000, true});
    model.LevelChallenges[0].IsPurchased = true;
    model.LevelChallenges[0].IsWinner = true;
    model.LevelChallenges[0].CoinReward = 400;
    model.LevelChallenges[1].IsAvailableForPurchase = false;
    std::string code = WriteProgressCode(model);
    std::string shouted = code;
    // The cast to unsigned char comes first because toupper is undefined for negative char values.
    for (char& c : shouted)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& text : {code, shouted, "  " + code + "\n"}) {
        auto read = ReadProgressCode(text);
        ASSERT_TRUE(read) << text << ": " << read.error();
        EXPECT_EQ(*read, model) << text;
    }
}

TEST(ProgressCode, ABadCodeIsRefusedWithItsReason) {
    const std::string good = WriteProgressCode(WonInOrder(30));
    std::string changed = good;
    // Swaps in 7, or 8 where a 7 already stands, so the character really changes whatever the code
    // contains.
    changed[good.size() / 2] = changed[good.size() / 2] == '7' ? '8' : '7';
    const std::string check = "The code's check does not match: a character is wrong or missing.";
    struct Case {
        std::string name;
        // SealProgressCode adds a matching check, so a sealed code gets past that test and fails
        // on its content. Numbers are in base 36: zik0zk is 2147483648, 255t is 100001 and 7pt is
        // 10001, each one above its limit. The el2 code carries a check made for other text and is
        // still reported as newer, so the format is judged before the check.
        std::string code;
        std::string error;
    } cases[] = {
        {"empty", "", "This is not a progress code of Exit Lane."},
        {"another text", "hello there", "This is not a progress code of Exit Lane."},
        {"truncated by one", good.substr(0, good.size() - 1), check},
        {"truncated to half", good.substr(0, good.size() / 2), check},
        {"no check at all", "el1", "This is not a progress code of Exit Lane."},
        {"one character changed", changed, check},
        {"a newer format", "el2.0.0..." + good.substr(good.rfind('.') + 1),
         "This code comes from a newer version of the game (format 2); update the game to read "
         "it."},
        {"a field missing", SealProgressCode("el1.0.0."),
         "The code is incomplete: it needs its switches, coins, levels and challenges."},
        {"switches out of range", SealProgressCode("el1.8.0.."),
         "The code's switches must be 0 to 7."},
        {"coins out of range", SealProgressCode("el1.0.zik0zk.."),
         "The code's coins must be 0 to 2147483647."},
        {"level 0", SealProgressCode("el1.0.0.0-5."),
         "The code's won levels: numbers must lie from 1 to 100000, each once and in order."},
        {"a level past the last", SealProgressCode("el1.0.0.255t."),
         "The code's won levels: numbers must lie from 1 to 100000, each once and in order."},
        {"levels listed twice", SealProgressCode("el1.0.0.1-5_3."),
         "The code's won levels: numbers must lie from 1 to 100000, each once and in order."},
        {"a range backwards", SealProgressCode("el1.0.0.5-1."),
         "The code's won levels: numbers must lie from 1 to 100000, each once and in order."},
        {"four stars", SealProgressCode("el1.0.0.1~4."),
         "The code's won levels: stars must be 0 to 3."},
        {"a pay out of range", SealProgressCode("el1.0.0.1*255t."),
         "The code's won levels: a pay must be 0 to 100000 coins."},
        {"a challenge past the last", SealProgressCode("el1.0.0..7pt!1"),
         "The code's challenges: numbers must lie from 1 to 10000, each once and in order."},
        {"a challenge state out of range", SealProgressCode("el1.0.0..1!8"),
         "The code's challenges: a state must be 0 to 7, and only challenges have one."},
        {"a state on a level", SealProgressCode("el1.0.0.1!1."),
         "The code's won levels: a state must be 0 to 7, and only challenges have one."},
        {"far too long", "el1." + std::string(5000, '0'),
         "This is not a progress code: it is far too long."},
    };
    // The whole message is compared, so two refusals with similar causes cannot be mistaken for
    // each other.
    for (const Case& c : cases) {
        auto read = ReadProgressCode(c.code);
        ASSERT_FALSE(read) << c.name;
        EXPECT_EQ(read.error(), c.error) << c.name << ": " << c.code;
    }
}

}  // namespace
}  // namespace exitlane
