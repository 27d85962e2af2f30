// `exitlane sim --data-dir DIR` keeps the player's store in DIR and dumps the session's coins.

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include <gmock/gmock.h>

#include "platform/prefs.h"
#include "support/temp_folder.h"

namespace exitlane::testing {
namespace {

using ::testing::HasSubstr;

// Runs the built game as a separate process and judges it by its exit code, its printed text and
// the files it leaves. Each test writes a small script into a temporary folder, passes it to
// RunSim with a data folder, then looks for coins in the dumped text. The output holds stdout and
// stderr together, so error messages can be searched the same way.
struct SimRun {
    int code;
    std::string output;
};

SimRun RunSim(const std::filesystem::path& dataDir, const std::filesystem::path& script) {
    // The single quotes keep a path with spaces one shell argument.
    std::string command = std::string("'") + EXITLANE_BINARY + "' sim --data-dir '" +
                          dataDir.string() + "' '" + script.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    SimRun run{-1, ""};
    if (!pipe)
        return run;
    char buffer[4096];
    // Reading up to end of file before pclose keeps the child from blocking on a full pipe.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    int status = ::pclose(pipe);
    // pclose returns a wait status, not an exit code; -1 stands for no normal exit, as for a pipe
    // that never opened.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Gives the permission bits alone. A path that cannot be read yields 0, which fails the
// comparisons with 0700 and 0600.
unsigned ModeOf(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

TEST(SimDataDir, StoreIsKeptInTheGivenFolder) {
    el::testing::TempFolder temp;
    std::filesystem::path script = temp.path() / "dump.sim";
    std::ofstream(script) << "frames 2\ndump\n";
    // Neither "player" nor "data" exists yet, so the run has to make both levels.
    std::filesystem::path dataDir = temp.path() / "player" / "data";

    SimRun run = RunSim(dataDir, script);
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("\"coins\":0,"));
    EXPECT_EQ(ModeOf(dataDir), 0700u);
    EXPECT_EQ(ModeOf(dataDir / el::kPreferenceFileName), 0600u);
    EXPECT_TRUE(el::PreferenceStore::Open(dataDir / el::kPreferenceFileName));

    // A plain file stands where the folder should be, so no store can be kept there.
    std::ofstream(temp.path() / "file") << "not a folder";
    run = RunSim(temp.path() / "file", script);
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("cannot keep the player's data in"));
}

TEST(SimDataDir, TheStoredGameIsLoadedAtStart) {
    el::testing::TempFolder temp;
    std::filesystem::path script = temp.path() / "dump.sim";
    std::ofstream(script) << "dump\n";
    {
        // The inner scope releases this store before the game's process opens the same file.
        auto opened = el::PreferenceStore::Open(temp.path() / el::kPreferenceFileName);
        ASSERT_TRUE(opened) << opened.error();
        auto& store = *opened;
        store->SetString(
            "ohAjhajCqn83869",
            R"({"LastSaveDate":"03/05/2024 01:05:09","IsSoundOn":true,"IsMusicOn":true,)"
            R"("IsVibrationOn":true,"UserCoins":250,"IsGodMode":false,)"
            R"("LevelCompleteds":[],"LevelChallenges":[]})");
    }
    SimRun run = RunSim(temp.path(), script);
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("\"coins\":250,"));
}

}  // namespace
}  // namespace exitlane::testing
