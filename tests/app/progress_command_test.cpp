// `exitlane progress export` and `import`: the progress code moves a player's progress from one
// data folder to another, refuses to overwrite progress unasked, and changes nothing for a bad
// code.

#include <gmock/gmock.h>

#include <filesystem>
#include <string>

#include "platform/prefs.h"
#include "support/exitlane_process.h"
#include "support/temp_folder.h"

namespace exitlane::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr const char* kSaveKey = "ohAjhajCqn83869";

/// The value under `key` in the store of `data`, empty when there is none.
std::string Stored(const fs::path& data, const std::string& key) {
    auto store = el::PreferenceStore::Open(data / el::kPreferenceFileName);
    return store ? (*store)->GetString(key) : "";
}

/// The code `data` exports; fails the test when the export does.
std::string Export(const fs::path& data) {
    ExitlaneRun run = RunExitlane({"progress", "export", "--data-dir", data.string()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return run.out.empty() ? "" : run.out.substr(0, run.out.size() - 1);
}

class ProgressCommand : public ::testing::Test {
protected:
    /// Two players: one who won levels 1-12 (challenge 1 opened, bought and won on the way, its
    /// reward taken twice: 1200 - 100 + 400 + 400 coins), one who won level 1 only.
    void SetUp() override {
        for (auto [data, levels] : {std::pair{far, "1-12"}, std::pair{near, "1-1"}}) {
            ExitlaneRun run = RunExitlane(
                {"bot", "--consent", "agree", "--levels", levels, "--data-dir", data.string()});
            ASSERT_EQ(run.code, 0) << run.err;
        }
    }

    el::testing::TempFolder temp;
    fs::path far = temp.path() / "far", near = temp.path() / "near", fresh = temp.path() / "fresh";
};

TEST_F(ProgressCommand, TheCodeCarriesProgressCoinsAndChallengesToAnotherFolder) {
    std::string code = Export(far);
    EXPECT_THAT(code, ::testing::StartsWith("el1."));
    ExitlaneRun run = RunExitlane({"progress", "import", code, "--data-dir", fresh.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Export(fresh), code);
    // The new folder plays on where the first one stands: level 13, with its coins.
    fs::path script = temp.path() / "dump.sim";
    std::ofstream(script) << "frames 3\ndump\n";
    for (const fs::path& data : {far, fresh}) {
        ExitlaneRun sim = RunExitlane(
            {"sim", "--consent", "agree", "--data-dir", data.string(), script.string()});
        EXPECT_THAT(sim.out, HasSubstr(R"("level":{"human":13,"index":12,"challenge":false})"))
            << data;
        EXPECT_THAT(sim.out, HasSubstr(R"("coins":1900)")) << data;
    }
}

TEST_F(ProgressCommand, ProgressIsReplacedOnlyWhenAskedAndTheReplacedDocumentIsKept) {
    std::string code = Export(far);
    std::string before = Stored(near, kSaveKey);
    ASSERT_FALSE(before.empty());
    ExitlaneRun refused = RunExitlane({"progress", "import", code, "--data-dir", near.string()});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "exitlane progress import: " + near.string() +
                               " holds progress (level 2, 100 coins); give --replace to replace "
                               "it\n");
    EXPECT_EQ(Stored(near, kSaveKey), before) << "nothing changed";

    ExitlaneRun replaced =
        RunExitlane({"progress", "import", code, "--data-dir", near.string(), "--replace"});
    ASSERT_EQ(replaced.code, 0) << replaced.err;
    EXPECT_EQ(Export(near), code);
    EXPECT_EQ(Stored(near, std::string(kSaveKey) + ".replaced"), before);
}

TEST_F(ProgressCommand, ABadCodeIsRefusedWithItsReasonAndChangesNothing) {
    std::string code = Export(far);
    std::string before = Stored(near, kSaveKey);
    std::string changed = code;
    changed[5] = changed[5] == '1' ? '2' : '1';
    for (const std::string& bad : {code.substr(0, code.size() - 2), changed}) {
        for (const fs::path& data : {near, fresh}) {
            ExitlaneRun run =
                RunExitlane({"progress", "import", bad, "--data-dir", data.string(), "--replace"});
            EXPECT_EQ(run.code, 1) << bad;
            EXPECT_EQ(run.err,
                      "exitlane progress import: The code's check does not match: a character is "
                      "wrong or missing.\n")
                << bad;
        }
        EXPECT_EQ(Stored(near, kSaveKey), before);
        EXPECT_FALSE(fs::exists(fresh)) << "a bad code is refused before the folder is made";
    }
}

}  // namespace
}  // namespace exitlane::testing
