// The data folder in use: reached through links, held by one game at a time, and a store that
// stops taking writes (a full disk, another program holding it) said rather than lost.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/prefs.h"
#include "support/exitlane_process.h"
#include "support/temp_folder.h"

namespace exitlane::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs the game on data folders that are linked, locked, busy or full, and checks the exit code,
// the message and what the store holds afterwards. Three classes keep up a condition for as long
// as they live: HeldFolder a running sim, StoreHolder an open write transaction, SmallDisk a
// mounted file system. Their scopes are therefore part of the tests: checks made after the closing
// brace see the folder or store free again. One test works on a PreferenceStore directly to follow
// values that wait for a busy store; the others judge the commands from outside.
constexpr const char* kSaveKey = "ohAjhajCqn83869";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The mask takes in the setuid, setgid and sticky bits as well, so an expected 0700 means exactly
// that.
unsigned ModeOf(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

/// The save document in the store of `data`, empty when there is none.
std::string SavedDocument(const fs::path& data) {
    // A store that does not open also gives empty text, so a search in the result fails its check
    // and nothing is dereferenced.
    auto store = el::PreferenceStore::Open(data / el::kPreferenceFileName);
    return store ? (*store)->GetString(kSaveKey) : "";
}

/// A launcher that runs the command in `folder` under `umask`.
std::vector<std::string> In(const fs::path& folder, const std::string& umask = "077") {
    // The steps are joined by `&&`, so the command does not start if the folder cannot be entered.
    // Relative data folders in the cases are resolved from here.
    return {"sh", "-c",
            "cd '" + folder.string() + "' && umask " + umask + " && exec \"$0\" \"$@\""};
}

TEST(DataFolderPaths, AFolderReachedThroughLinksOrNamedLikeAUriIsUsedAsItIs) {
    // The last two umasks strip the owner's own rights: a folder asked for with 0777 comes out as
    // 0500 under 0277 and as 0000 under 0777. `new/game` is two levels deep, so the first new
    // folder must be usable before the second can be made in it.
    struct Case {
        const char* name;
        std::vector<std::string> args;  // after "bot --levels 1-1"
        const char* store;              // where the save must be, under the temporary folder
        const char* umask = "077";
    } cases[] = {
        {"a home folder that is a link",
         {"--data-dir", "LINK/.local/share/exitlane"},
         "real/.local/share/exitlane"},
        {"a folder in a link", {"--data-dir", "LINK/game"}, "real/game"},
        {"the link itself", {"--data-dir", "LINK"}, "real"},
        {"a relative name that starts with file:", {"--data-dir", "file:dd"}, "file:dd"},
        {"a name that would be a URI with options",
         {"--data-dir", "file:dd?mode=memory"},
         "file:dd?mode=memory"},
        {"new folders under umask 0277", {"--data-dir", "new/game"}, "new/game", "0277"},
        {"new folders under umask 0777", {"--data-dir", "new/game"}, "new/game", "0777"},
    };
    for (const Case& c : cases) {
        el::testing::TempFolder temp;
        fs::create_directory(temp.path() / "real");
        // The target starts at 0755. In the case of the link itself it is the data folder, and the
        // check for 0700 then shows that the game narrowed an existing folder.
        fs::permissions(temp.path() / "real", fs::perms::owner_all | fs::perms::group_read |
                                                  fs::perms::group_exec | fs::perms::others_read |
                                                  fs::perms::others_exec);
        fs::create_directory_symlink(temp.path() / "real", temp.path() / "LINK");
        std::vector<std::string> args{"bot", "--consent", "agree", "--levels", "1-1"};
        // Arguments that start with LINK become absolute paths; the others stay relative to the
        // folder the launcher enters.
        for (std::string arg : c.args)
            args.push_back(arg.starts_with("LINK") ? (temp.path() / arg).string() : arg);
        ExitlaneRun run = RunExitlane(args, {.launcher = In(temp.path(), c.umask)});
        ASSERT_EQ(run.code, 0) << c.name << "\n" << run.out << run.err;
        fs::path data = temp.path() / c.store;
        EXPECT_THAT(SavedDocument(data), HasSubstr("LevelCompleteds")) << c.name;
        EXPECT_EQ(ModeOf(data), 0700u) << c.name;
        // The link must still be one, not replaced by a real folder of the same name.
        EXPECT_TRUE(fs::is_symlink(temp.path() / "LINK")) << c.name;
        // `dd` is the file that SQLite would open if it took "file:dd" for a URI.
        EXPECT_FALSE(fs::exists(temp.path() / "dd")) << c.name;
    }
}

TEST(DataFolderPaths, APathTooLongForTheStoreIsSaidAndLeavesNoStore) {
    el::testing::TempFolder temp;
    fs::path data = temp.path();
    // Pieces of at most 100 characters stay below the usual limit of 255 for one name. The
    // separator is not counted in a piece, so the path ends at 495 or 496: from 20 it grows to
    // 121, 222, 323 and 424, and a last piece of 71 makes 496. The folder is still valid, but with
    // "/prefs.sqlite3" the store's path has 510 bytes, over the 504 allowed.
    while (data.native().size() < 495)
        data /= std::string(std::min<size_t>(100, 495 - data.native().size()), 'd');
    ExitlaneRun run =
        RunExitlane({"bot", "--consent", "agree", "--levels", "1-1", "--data-dir", data.string()});
    EXPECT_EQ(run.code, 1) << run.out << run.err;
    EXPECT_THAT(run.err, HasSubstr("bytes long, and SQLite takes at most 504"));
    EXPECT_FALSE(fs::exists(data / el::kPreferenceFileName));
}

// The bot starts like every other face: its ad network is the one config/build.json names, so its
// attribution lines carry that network's revenue, not the built-in default's 0.01.
TEST(BotStart, ItsAdRevenueIsTheConfiguredNetworks) {
    el::testing::TempFolder temp;
    fs::path data = temp.path() / "data";
    ExitlaneRun run =
        RunExitlane({"bot", "--consent", "agree", "--levels", "1-3", "--data-dir", data.string()});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    std::string lines = ReadText(data / "attribution.jsonl");
    // The comma belongs to the search: without it, "0.01" would also be found inside "0.012" and
    // the next check would fail.
    EXPECT_THAT(lines, HasSubstr("\"revenue\":0.012,"));
    EXPECT_THAT(lines, Not(HasSubstr("\"revenue\":0.01,")));
}

/// A sim that holds `data` until its script, a FIFO, is written and closed.
class HeldFolder {
public:
    // Members are initialised in the order they are declared, so the comma expression for `_made`
    // creates the FIFO before `_sim` starts and looks for its script.
    explicit HeldFolder(const fs::path& data)
        : _script(data.parent_path() / "script.sim"),
          _made((::mkfifo(_script.c_str(), 0600), true)),
          _sim({"sim", "--data-dir", data.string(), _script.string()}) {
        // Opening a FIFO to write blocks until somebody opens it to read, so the constructor gets
        // past this line only with a reader there.
        _writer = ::open(_script.c_str(), O_WRONLY);  // once the sim reads it
        // Waits for text in the lock file, 500 times 10 ms or about five seconds at most. Running
        // out of time is not reported here; it shows in the checks of the test.
        for (int i = 0; i < 500 && ReadText(data / "exitlane.lock").empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ~HeldFolder() { Close(); }
    pid_t pid() const { return _sim.pid(); }
    ExitlaneProcess& sim() { return _sim; }
    // Closing the only writer gives the sim the end of its script. The descriptor is then set to
    // -1, so that the destructor's second call does not close a number that has since gone to
    // another file.
    void Close() {
        if (_writer >= 0)
            ::close(_writer);
        _writer = -1;
    }
    // The `!` is there because GCC still warns of an unused result behind a plain cast to void.
    void Write(const std::string& text) { (void)!::write(_writer, text.data(), text.size()); }

private:
    fs::path _script;
    // Holds no answer, only a place in the order: it must stay between `_script` and `_sim`.
    bool _made;
    ExitlaneProcess _sim;
    int _writer = -1;
};

TEST(DataFolderLock, ASecondGameOnTheFolderIsRefusedAndTheFirstPlaysOn) {
    el::testing::TempFolder temp;
    fs::path data = temp.path() / "data";
    HeldFolder first(data);
    // The number is that of the first game, so the message has to name the holder and not the
    // command that was refused.
    std::string message =
        "already in use by another Exit Lane (process " + std::to_string(first.pid()) + ")";
    // Commands that export are refused like those that write, and `--replace` does not get round
    // the lock.
    for (std::vector<std::string> second : {
             std::vector<std::string>{"bot", "--consent", "agree", "--levels", "1-1", "--data-dir",
                                      data.string()},
             std::vector<std::string>{"sim", "--data-dir", data.string()},
             std::vector<std::string>{"screenshot", "--data-dir", data.string(), "--out",
                                      (temp.path() / "shot.png").string()},
             std::vector<std::string>{"play", "--data-dir", data.string()},
             std::vector<std::string>{"progress", "export", "--data-dir", data.string()},
             std::vector<std::string>{"progress", "import", "el1.0.0...nzwx61", "--data-dir",
                                      data.string(), "--replace"},
         }) {
        ExitlaneRun run =
            RunExitlane(second, {.environment = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}});
        EXPECT_EQ(run.code, 1) << second[0] << "\n" << run.out << run.err;
        EXPECT_THAT(run.err, HasSubstr("cannot keep the player's data in " + data.string()))
            << second[0];
        EXPECT_THAT(run.err, HasSubstr(message)) << second[0];
    }
    // The first game still takes orders after all the refusals. `Close` must come before `Wait`,
    // or the sim would go on waiting for more script.
    first.Write("frames 30\n");
    first.Close();
    ExitlaneRun played = first.sim().Wait();
    EXPECT_EQ(played.code, 0) << played.out << played.err;
    // The lock goes with its holder: the folder is free again.
    ExitlaneRun after =
        RunExitlane({"bot", "--consent", "agree", "--levels", "1-1", "--data-dir", data.string()});
    EXPECT_EQ(after.code, 0) << after.out << after.err;
}

TEST(DataFolderLock, AKilledHolderLeavesTheFolderFree) {
    el::testing::TempFolder temp;
    fs::path data = temp.path() / "data";
    {
        // SIGKILL leaves no chance to clean up, so a lock file the sim made stays behind and its
        // presence alone must not count as use. `Wait` makes sure the process has gone before the
        // next one starts.
        HeldFolder first(data);
        ::kill(first.pid(), SIGKILL);
        first.sim().Wait();
    }
    ExitlaneRun run =
        RunExitlane({"bot", "--consent", "agree", "--levels", "1-1", "--data-dir", data.string()});
    EXPECT_EQ(run.code, 0) << run.out << run.err;
}

// A sqlite3 shell that holds the store in a write transaction until it goes.
class StoreHolder {
public:
    explicit StoreHolder(const fs::path& store) {
        std::string command = "sqlite3 '" + store.string() + "'";
        _shell = ::popen(command.c_str(), "w");
        // BEGIN IMMEDIATE takes the write lock at once, not at the first change. The shell keeps
        // it because its input stays open, with the transaction unfinished.
        std::fputs("BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES ('x', 'int', 1);\n",
                   _shell);
        // The pipe is buffered, so without the flush the commands could stay in this process. The
        // shell sends no answer back, hence the pause to let it take the lock.
        std::fflush(_shell);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    // The rollback drops the row 'x' again. `pclose` waits for the shell to exit, so the lock is
    // gone when the destructor returns.
    ~StoreHolder() {
        std::fputs("ROLLBACK;\n", _shell);
        ::pclose(_shell);
    }

private:
    FILE* _shell;
};

TEST(StoreWrites, AStoreHeldByAnotherProgramIsSaidAndTheBotFails) {
    el::testing::TempFolder temp;
    fs::path data = temp.path() / "data";
    // This first run makes the `prefs` table that the holder writes to, and the progress compared
    // at the end.
    ASSERT_EQ(
        RunExitlane({"bot", "--consent", "agree", "--levels", "1-1", "--data-dir", data.string()})
            .code,
        0);
    std::string before = SavedDocument(data);
    // Declared outside the block, so that the result outlives the holder and the saved document is
    // read after the lock has gone.
    ExitlaneRun run;
    {
        StoreHolder holder(data / el::kPreferenceFileName);
        run = RunExitlane(
            {"bot", "--consent", "agree", "--levels", "1-3", "--data-dir", data.string()});
    }
    EXPECT_EQ(run.code, 1) << run.out << run.err;
    EXPECT_THAT(run.err, HasSubstr("exitlane bot: the player's data could not all be saved: it "
                                   "is locked by another program (database is locked)"));
    EXPECT_EQ(SavedDocument(data), before);
}

TEST(StoreWrites, ValuesThatFoundTheStoreBusyAreReadBackAndStoredOnceItIsFree) {
    el::testing::TempFolder temp;
    fs::path file = temp.path() / el::kPreferenceFileName;
    auto store = el::PreferenceStore::Open(file).value();
    // Infinity stands for an empty queue, with no retry to wait for.
    EXPECT_TRUE(std::isinf(store->SecondsUntilRetry())) << "nothing waits";
    {
        StoreHolder holder(file);
        // False means not stored yet, not lost. The same key is set twice, and only the newer
        // value may come back.
        EXPECT_FALSE(store->SetString(kSaveKey, "first"));
        EXPECT_FALSE(store->SetString(kSaveKey, "newest"));
        EXPECT_FALSE(store->SetInt("coins", 7));
        EXPECT_FALSE(store->DeleteKey("gone"));
        EXPECT_EQ(store->WriteFailure(), "");  // retried a while before it is a failure
        // The game reads back what it saved while the values wait.
        EXPECT_EQ(store->GetString(kSaveKey), "newest");
        EXPECT_EQ(store->GetInt("coins"), 7);
        EXPECT_EQ(store->GetStoredBytes("coins"), "7");
        EXPECT_FALSE(store->HasKey("gone"));
        // A window that sleeps while nothing moves wakes for the retry.
        EXPECT_LE(store->SecondsUntilRetry(), 0.05);
    }
    // Longer than the 0.05 seconds at most that were left, so the retry is due and the next check
    // expects 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(store->SecondsUntilRetry(), 0);
    store->RetryWrites();
    EXPECT_TRUE(std::isinf(store->SecondsUntilRetry()));
    // A second store on the same file shows what was really written; the first could answer from
    // the values it still holds.
    auto reopened = el::PreferenceStore::Open(file).value();
    EXPECT_EQ(reopened->GetString(kSaveKey), "newest");
    EXPECT_EQ(reopened->GetInt("coins"), 7);
    EXPECT_TRUE(store->FinishWrites(0));
}

/// A small file system of its own for the data folder; needs root to mount.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& options) {
        if (::geteuid() != 0)
            return;
        // The small file system is mounted over the temporary folder. Without root, or if the
        // mount fails, `_mounted` stays false and the test skips itself.
        _mounted = ::mount("tmpfs", _temp.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    // The destructor's body runs before `_temp` is destroyed, so the mount is gone by the time its
    // folder is to be removed.
    ~SmallDisk() {
        if (_mounted)
            ::umount(_temp.path().c_str());
    }
    bool mounted() const { return _mounted; }
    fs::path path() const { return _temp.path(); }

    /// Fills what space is left.
    void Fill() {
        std::ofstream filler(path() / "filler", std::ios::binary);
        std::string block(4096, 'x');
        // The flush after each 4096 bytes makes a full disk show in the stream's state, and the
        // next write then ends the loop.
        while (filler.write(block.data(), block.size()))
            filler.flush();
    }

private:
    el::testing::TempFolder _temp;
    bool _mounted = false;
};

TEST(StoreWrites, AFullDiskOrNoInodeLeftStopsTheGameWithTheCause) {
    // The disk of 256 KB is filled by the test, while the other has plenty of room but only five
    // inodes, of which its root and the data folder take two.
    struct Case {
        const char* name;
        const char* options;
        bool fill;  // fills the disk after a first run made the store
        const char* cause;
    } cases[] = {
        {"a full disk", "size=256k", true,
         "could not be opened: disk I/O error (its disk is full)"},
        {"no inode left", "size=4m,nr_inodes=5", false, "(no inode is left on its file system)"},
    };
    for (const Case& c : cases) {
        SmallDisk disk(c.options);
        // Skipping leaves the whole test, not just this case.
        if (!disk.mounted())
            GTEST_SKIP() << "mounting a small tmpfs needs root";
        fs::path data = disk.path() / "data";
        if (c.fill) {
            ASSERT_EQ(RunExitlane({"bot", "--consent", "agree", "--levels", "1-1", "--data-dir",
                                   data.string()})
                          .code,
                      0);
            disk.Fill();
        }
        ExitlaneRun run = RunExitlane(
            {"bot", "--consent", "agree", "--levels", "1-3", "--data-dir", data.string()});
        EXPECT_EQ(run.code, 1) << c.name << "\n" << run.out << run.err;
        EXPECT_THAT(run.err, HasSubstr("exitlane bot: cannot keep the player's data in "))
            << c.name;
        EXPECT_THAT(run.err, HasSubstr(c.cause)) << c.name;
    }
}

// The store fills up while the bot plays: with its files capped by `ulimit -f`, the saves fail
// part way, and the run says so and fails instead of reporting every level won.
TEST(StoreWrites, SavesThatFailPartWayEndTheBotNonZero) {
    el::testing::TempFolder temp;
    fs::path data = temp.path() / "data";
    // `sh` counts the limit in blocks of 512 bytes, so no file may grow past 51,200. XFSZ is
    // ignored because the signal would otherwise kill the bot at the limit; ignored, it leaves the
    // write to fail with an error that can be reported.
    ExitlaneRun run =
        RunExitlane({"bot", "--consent", "agree", "--levels", "1-20", "--data-dir", data.string()},
                    {.launcher = {"sh", "-c", "trap '' XFSZ; ulimit -f 100; exec \"$0\" \"$@\""}});
    EXPECT_EQ(run.code, 1) << run.out << run.err;
    // The bot plays on to the last level and still prints its result. The failed saves show in the
    // exit code, on standard error and in the log.
    EXPECT_THAT(run.out, HasSubstr("won 20 of 20"));
    EXPECT_THAT(run.err, HasSubstr("exitlane bot: the player's data could not all be saved: "));
    EXPECT_THAT(ReadText(data / "exitlane.log"), HasSubstr("could not store key"));
}

}  // namespace
}  // namespace exitlane::testing
