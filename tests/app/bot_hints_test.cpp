// `exitlane bot --hints`: the bot wins the first levels of the catalogue by the hint button alone,
// a hint shown before every swipe.

#include <gmock/gmock.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "support/exitlane_process.h"
#include "support/temp_folder.h"

namespace exitlane::testing {
namespace {

using ::testing::HasSubstr;

TEST(BotHints, WinsTheFirstLevelsWithAHintBeforeEverySwipe) {
    el::testing::TempFolder data;
    ExitlaneRun run = RunExitlane({"bot", "--consent", "agree", "--hints", "--levels", "1-5",
                                   "--data-dir", data.path().string()});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_THAT(run.out, HasSubstr("won 5 of 5 levels"));

    int swipes = 0;
    std::istringstream out(run.out);
    const std::regex attempt(R"(^level +\d+ +swipes +(\d+) .* won$)");
    for (std::string line; std::getline(out, line);)
        if (std::smatch match; std::regex_match(line, match, attempt))
            swipes += std::stoi(match[1]);
    int hints = 0;
    std::ifstream log(data.path() / "exitlane.log");
    const std::regex hint(R"(^info Hint: \S+ [+-]1$)");
    for (std::string line; std::getline(log, line);)
        hints += std::regex_match(line, hint);
    EXPECT_GT(swipes, 5);
    EXPECT_EQ(hints, swipes);
}

}  // namespace
}  // namespace exitlane::testing
