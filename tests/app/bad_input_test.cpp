// Bad values of options, configuration files, scripts and level files given to the real
// `exitlane` process: each is a clear error and an exit code, never a hang, a crash or a silent
// default.

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/exitlane_process.h"
#include "support/temp_folder.h"

namespace exitlane::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Joined to the source folder at compile time, so the path does not depend on the folder the tests
// are started from.
const std::string kLevel = EXITLANE_SOURCE_DIR "/levels/001.json";

/// A folder with a folder, a pipe and an empty catalogue in it, the paths the cases name.
class BadInput : public ::testing::Test {
protected:
    // The path members are initialised before this body, so the files can be made from them
    // straight away.
    BadInput() {
        fs::create_directory(folderPath);
        ::mkfifo(fifoPath.c_str(), 0600);
        // Has a challenge but no levels, so the refusal is about the list of levels being empty
        // and not about an empty catalogue as a whole.
        std::ofstream(noLevels) << R"({"levels": [], "challenges": ["c.json"]})";
        // The configuration gets a bare file name, yet the fetch error is expected with the full
        // path: the name is resolved against the folder where the configuration lies.
        std::ofstream(remoteFolderConfig) << ConfigWithRemoteFile(folderPath.filename().string());
        std::ofstream(remoteFifoConfig) << ConfigWithRemoteFile(fifoPath.filename().string());
    }

    /// The game's own build configuration with its remote configuration file at `file`.
    static std::string ConfigWithRemoteFile(const std::string& file) {
        std::ifstream in(EXITLANE_SOURCE_DIR "/config/build.json");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const std::string from = "\"remote_config.json\"";
        // The quoted name has to stand in build.json exactly like this. If it does not, `find`
        // gives `npos` and `replace` throws `std::out_of_range`, which fails the test at its
        // set-up.
        text.replace(text.find(from), from.size(), "\"" + file + "\"");
        return text;
    }

    // Has to stay above the paths, since members are initialised in the order of their declaration
    // and each path is built from this one.
    el::testing::TempFolder temp;
    fs::path folderPath = temp.path() / "folder";
    fs::path fifoPath = temp.path() / "fifo";
    fs::path noLevels = temp.path() / "no-levels.json";
    fs::path remoteFolderConfig = temp.path() / "remote-folder.json";
    fs::path remoteFifoConfig = temp.path() / "remote-fifo.json";
};

TEST_F(BadInput, EachIsAClearErrorAndAnExitCode) {
    const std::string folder = folderPath.string(), fifo = fifoPath.string();
    // The upper bound is the largest unsigned 64-bit value, 2^64 - 1. The cases try one more than
    // that, and -1, which must not wrap round to a large seed.
    const std::string seedError = "must be a whole number from 0 to 18446744073709551615";
    struct Case {
        std::vector<std::string> args;
        // Options and files that are refused at the start expect 1. The script /dev/zero, which
        // fails on its first line while being read, expects 2.
        int code;
        std::string error;
    } cases[] = {
        {{"bot", "--mistakes", "nan", "--levels", "1"},
         1,
         "exitlane bot: --mistakes: must be a number from 0 to 1"},
        {{"bot", "--seed", "-1", "--levels", "1"}, 1, "exitlane bot: --seed: " + seedError},
        {{"bot", "--seed", "18446744073709551616", "--levels", "1"},
         1,
         "exitlane bot: --seed: " + seedError},
        {{"levels", "generate", "--seed", "-1"},
         1,
         "exitlane levels generate: --seed: " + seedError},
        {{"levels", "generate", "--look", "18446744073709551616"},
         1,
         "exitlane levels generate: --look: " + seedError},
        {{"bot", "--catalogue", "missing.json", "--levels", "1"},
         1,
         "exitlane bot: missing.json: cannot be read: No such file or directory"},
        {{"bot", "--levels", "1"},
         1,
         "exitlane bot: the agreement card waits for the player's answer; give --consent agree "
         "or --consent decline"},
        {{"sim", "--level-file", kLevel, "--catalogue", "missing.json", "/dev/null"},
         1,
         "exitlane sim: missing.json: cannot be read: No such file or directory"},
        {{"sim", "--catalogue", noLevels.string(), "/dev/null"},
         1,
         "exitlane sim: " + noLevels.string() + ": levels: must name at least one level file"},
        {{"sim", "--clock", "2023-02-29T13:05:09", "/dev/null"},
         1,
         "exitlane sim: --clock names a day or a time of day that does not exist"},
        {{"sim", "--clock", "2023-02-28 13:05:09", "/dev/null"},
         1,
         "exitlane sim: --clock must look like 2024-03-05T13:05:09"},
        {{"sim", "--screen", "20000x20000", "/dev/null"},
         1,
         "exitlane sim: --screen must look like 1080x1920, each side from 1 to 16384"},
        {{"play", "--size", "20000x20000"},
         1,
         "exitlane play: --size must look like 540x960, each side from 1 to 16384"},
        {{"screenshot", "--size", "16385x10", "--out", folder + "/a.png"},
         1,
         "exitlane screenshot: --size must look like 540x960, each side from 1 to 16384"},
        {{"sim", "--config", folder, "/dev/null"},
         1,
         "exitlane sim: " + folder + ": is a folder, not a file"},
        {{"sim", "--config", fifo, "/dev/null"},
         1,
         "exitlane sim: " + fifo + ": is not a regular file"},
        {{"sim", "/dev/zero"}, 2, "/dev/zero:1: line is longer than 64 KiB"},
        {{"levels", "generate", "--out", fifo},
         1,
         "exitlane levels generate: cannot write " + fifo +
             ": it exists and is not a regular file"},
    };
    for (const Case& c : cases) {
        ExitlaneRun run = RunExitlane(c.args);
        EXPECT_EQ(run.code, c.code) << c.args[0] << " " << c.args[1] << ": " << run.err;
        // The line break at the end makes sure that the message stops there, with nothing more
        // added to it.
        EXPECT_THAT(run.err, HasSubstr(c.error + "\n")) << c.args[0] << " " << c.args[1];
    }
}

TEST_F(BadInput, ARemoteConfigurationFileThatIsAFolderOrAPipeIsAFailedFetchWithItsCause) {
    // The first entry names `std::pair` so that the type of the list can be deduced. The second is
    // then converted to that same type.
    for (const auto& [config, error] :
         {std::pair{remoteFolderConfig, folderPath.string() + ": is a folder, not a file"},
          {remoteFifoConfig, fifoPath.string() + ": is not a regular file"}}) {
        fs::path script = temp.path() / "wait.sim";
        // Three seconds of play give the start-up and the fetch, which take several frames, time
        // to finish before the script ends.
        std::ofstream(script) << "seconds 3\n";
        // The fetch comes once the services are up, which needs a data folder.
        ExitlaneRun run = RunExitlane({"sim", "--config", config.string(), "--data-dir",
                                       (temp.path() / "data").string(), script.string()});
        // A failed fetch is only logged. The game goes on with its defaults, so the process still
        // ends with 0.
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.signal, 0);
        EXPECT_THAT(run.out, HasSubstr("log warning Fetch failed: " + error + "\n"));
    }
}

// 2147483647 is the largest 32-bit signed integer. Stepping past it to end the loop would
// overflow, so the run has to stop at the last level itself, with 1 of 1 won.
TEST_F(BadInput, BotPlaysTheLastLevelNumberAndStops) {
    ExitlaneRun run =
        RunExitlane({"bot", "--consent", "agree", "--levels", "2147483647-2147483647"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("won 1 of 1 levels"));
}

/// `levels generate --out` on a file that exists, with what the file holds afterwards.
class GenerateOut : public BadInput {
protected:
    fs::path out = temp.path() / "level.json";
    // 2202 bytes, more than the 1 KiB that the failing write is allowed, so the old text could not
    // be put back once it had been overwritten.
    const std::string old = std::string(2200, ' ') + "{}";
};

// The limit is 2 blocks of 512 bytes. The shell ignores XFSZ, and an ignored signal stays ignored
// across `exec`, so the write returns an error instead of ending the process. After `sh -c`, "$0"
// is the program and "$@" its arguments.
TEST_F(GenerateOut, AWriteThatFailsLeavesTheOldLevelWhole) {
    std::ofstream(out) << old;
    // Writes beyond 1 KiB fail (EFBIG rather than a signal): a disk that fills up.
    ExitlaneRun run =
        RunExitlane({"levels", "generate", "--out", out.string()},
                    {.launcher = {"sh", "-c", "trap '' XFSZ; ulimit -f 2; exec \"$0\" \"$@\""}});
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.err, HasSubstr("exitlane levels generate: cannot write " + out.string() +
                                   ": File too large\n"));
    std::ifstream in(out);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), old);
    // The six are the folder, the pipe, the empty catalogue, the two configurations and
    // level.json. A temporary file left beside the level would make seven, and a file added to the
    // fixture changes the number too.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), {}), 6) << "no partial file left";
}

TEST_F(GenerateOut, ALinkIsRefusedAndItsTargetLeftAlone) {
    fs::path target = temp.path() / "target.json";
    std::ofstream(target) << old;
    fs::create_symlink(target, out);
    ExitlaneRun run = RunExitlane({"levels", "generate", "--out", out.string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.err, HasSubstr("cannot write " + out.string() +
                                   ": it exists and is not a regular file\n"));
    // Checked apart from the target's content: replacing the link by a new file would leave the
    // target whole and still be wrong.
    EXPECT_TRUE(fs::is_symlink(out));
    std::ifstream in(target);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), old);
}

TEST_F(GenerateOut, ALevelReplacesTheOldFileWhole) {
    std::ofstream(out) << old;
    ExitlaneRun run = RunExitlane({"levels", "generate", "--out", out.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    // A second process reads the file back, so the result rests on what reached the disk.
    ExitlaneRun check = RunExitlane({"levels", "check", out.string()});
    EXPECT_EQ(check.code, 0) << check.out;
}

TEST_F(BadInput, LevelsCheckRefusesWhatTheGameRefuses) {
    fs::path runner = temp.path() / "runner.json";
    {
        // The block closes both streams at its end, so the level is fully written before a process
        // opens it.
        std::ifstream in(EXITLANE_SOURCE_DIR "/levels/bonus/runner-01.json");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        std::string coins = "\"coins\": [";
        // Each entry ends in a comma because the level's own coins follow directly after. With
        // 30000 added, the list is far beyond the limit of 1000.
        for (int i = 0; i < 30000; ++i)
            coins += "[0, 0.5, 20],";
        // 10 is the length of the text searched for, from the opening quote of "coins" to the
        // bracket. `coins` starts with the same text, so the list is opened again and just grows
        // at its front.
        text.replace(text.find("\"coins\": ["), 10, coins);
        std::ofstream(runner) << text;
    }
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"levels", "check", "--catalogue", noLevels.string()},
         noLevels.string() + ": levels: must name at least one level file"},
        {{"levels", "check", runner.string()},
         runner.string() + ": runner.coins: must hold at most 1000 entries"},
    };
    for (const Case& c : cases) {
        ExitlaneRun check = RunExitlane(c.args);
        EXPECT_EQ(check.code, 1) << check.out;
        // The check reports on standard output with "error: " in front, while the game writes the
        // same message to its error output.
        EXPECT_THAT(check.out, HasSubstr("error: " + c.error + "\n"));
        std::vector<std::string> play = {"sim", "/dev/null"};
        // The third argument is either the option, with its path after it, or the level file
        // itself. Inserted after "sim", it gives for example: sim --level-file runner.json
        // /dev/null.
        if (c.args[2] == "--catalogue")
            play.insert(play.begin() + 1, {"--catalogue", c.args[3]});
        else
            play.insert(play.begin() + 1, {"--level-file", c.args[2]});
        ExitlaneRun game = RunExitlane(play);
        EXPECT_EQ(game.code, 1) << game.out;
        // The same text is expected from both commands, so a level that the check accepts is not
        // refused by the game for one of these reasons, and the other way round.
        EXPECT_THAT(game.err, HasSubstr(c.error + "\n"));
    }
}

}  // namespace
}  // namespace exitlane::testing
