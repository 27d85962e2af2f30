// `exitlane bot`: right after the tenth level of the catalogue it unlocks challenge 1 on the
// challenges panel and plays it, with a line of its own, then carries on with level 11.

#include <gmock/gmock.h>

#include "support/exitlane_process.h"

namespace exitlane::testing {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;

TEST(BotChallenges, PlaysTheChallengeThatTheTenthLevelOpensThenLevel11) {
    ExitlaneRun run = RunExitlane({"bot", "--consent", "agree", "--levels", "9-11"});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_THAT(run.out,
                ContainsRegex("level +10 .* won\nchallenge +1 .* won\nlevel +11 .* won\n"));
    EXPECT_THAT(run.out, HasSubstr("won 3 of 3 levels and 1 of 1 challenges"));
}

}  // namespace
}  // namespace exitlane::testing
