// Every command keeps the player's data in the data folder or refuses to start: a store or a
// folder it cannot use is said on standard error and in the log, and nothing there is touched;
// nothing planted among its files is written through.

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/prefs.h"
#include "support/exitlane_process.h"
#include "support/temp_folder.h"

namespace exitlane::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Gives the commands data folders they cannot keep the player's data in, and checks that they exit
// 1, name the cause and leave the content unchanged. A table of bad folders, each built by its own
// function in a fresh temporary folder, is run once for each command in the parameter list. Two
// further tests start from a folder that works: one compares the log with the run's output and
// checks its mode, the other plants links, FIFOs and folders in the place of single files, which
// are refused while the game plays on. The sqlite3 shell, `chown` and `setpriv` set up what the
// game's own code would not.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Only the nine permission bits are kept. The mode is that of a link's target, and a path that
// cannot be examined gives 0.
unsigned ModeOf(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

/// The arguments that start `command` on the data folder `data`, with nothing else to open
/// first.
std::vector<std::string> Command(const std::string& command, const fs::path& data) {
    std::vector<std::string> args{command, "--data-dir", data.string()};
    // Without `--out` the screenshot would stop over its arguments and never show what it makes of
    // the data folder. The picture lies beside `data`, so its absence can be checked even when
    // `data` is a file.
    if (command == "screenshot")
        args.insert(args.end(), {"--out", (data.parent_path() / "never.png").string()});
    return args;
}

/// Runs `sql` on the store of `data` through the sqlite3 shell, as another program would.
void ChangeStore(const fs::path& data, const std::string& sql) {
    // The SQL goes through a file because some of it holds single quotes, which would end the
    // quoting of the shell command.
    fs::path script = data.parent_path() / "change.sql";
    std::ofstream(script) << sql << "\n";
    std::string command =
        "sqlite3 '" + (data / el::kPreferenceFileName).string() + "' < '" + script.string() + "'";
    // A fatal assertion leaves only this function, which must therefore return void. The caller
    // carries on, with the failure recorded.
    ASSERT_EQ(std::system(command.c_str()), 0) << sql;
}

/// A store of the player's in `data`, with progress in it.
fs::path MakeStore(const fs::path& data) {
    fs::create_directories(data);
    // The opened store is a temporary that ends with this statement, so it is let go before a
    // caller alters the file from outside.
    el::PreferenceStore::Open(data / el::kPreferenceFileName)
        .value()
        ->SetString("ohAjhajCqn83869", "{\"UserCoins\":250}");
    return data / el::kPreferenceFileName;
}

/// A store whose `prefs` table takes no write, `table` being its new definition.
fs::path MakeStoreOfShape(const fs::path& data, const std::string& table) {
    fs::path store = MakeStore(data);
    // The old table must give up its name before the new one can take it. Its rows are not copied,
    // so the reshaped table starts empty.
    ChangeStore(data, "ALTER TABLE prefs RENAME TO old; " + table + "; DROP TABLE old;");
    return store;
}

struct BadFolder {
    const char* name;
    /// Makes the bad data folder `data`; answers the path whose content must stay as it is.
    std::function<fs::path(const fs::path& data)> make;
    /// What the log says is wrong.
    const char* cause;
    /// Run as another user than root, who could write anything.
    bool asNobody = false;
    /// The folder takes the log, which then says the cause too.
    bool logged = true;
};

// Each function gets a path where nothing exists yet. Some stores cannot be opened at all; others
// are valid databases that fail only when written to, with "it cannot be written" in the cause, so
// reading alone would not find them out. The two flags at the end of a row matter where
// permissions are the fault.
const BadFolder kBadFolders[] = {
    {"a store that is not a database",
     [](const fs::path& data) {
         fs::create_directories(data);
         std::ofstream(data / el::kPreferenceFileName) << "not a database, but the player's\n";
         return data / el::kPreferenceFileName;
     },
     "could not be opened: file is not a database"},
    {"a store that is a folder",
     [](const fs::path& data) {
         // The path answered must be a file that can be read as text, so it is the one inside the
         // folder that stands in the store's place.
         fs::create_directories(data / el::kPreferenceFileName);
         std::ofstream(data / el::kPreferenceFileName / "inside") << "kept";
         return data / el::kPreferenceFileName / "inside";
     },
     "could not be opened: Is a directory"},
    {"a data folder that is a file",
     [](const fs::path& data) {
         // Here `data` is itself the player's file, so there is no folder to hold a log, and the
         // test skips the log check.
         std::ofstream(data) << "a file of the player's";
         return data;
     },
     "could not be created: not a folder"},
    {"a store that cannot be written",
     [](const fs::path& data) {
         fs::create_directories(data);
         {
             // The block ends the store's life before its file is made read-only.
             auto store = el::PreferenceStore::Open(data / el::kPreferenceFileName).value();
             store->SetString("ohAjhajCqn83869", "{\"UserCoins\":250}");
         }
         fs::permissions(data / el::kPreferenceFileName, fs::perms::owner_read);
         // Write-ahead files left from the first opening go as well, so the read-only database
         // stands alone. Removing one that is not there is no error.
         fs::remove(data / (std::string(el::kPreferenceFileName) + "-wal"));
         fs::remove(data / (std::string(el::kPreferenceFileName) + "-shm"));
         return data / el::kPreferenceFileName;
     },
     "could not be opened: Permission denied", true},
    {"a table with one more column that must not be null",
     [](const fs::path& data) {
         // The extra column has no default, so an insert that fills only the three usual columns
         // breaks its NOT NULL rule.
         return MakeStoreOfShape(data,
                                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT "
                                 "NULL, value NOT NULL, extra NOT NULL)");
     },
     "could not be opened: it cannot be written: NOT NULL constraint failed: prefs.extra"},
    {"a table with a check that refuses every row",
     [](const fs::path& data) {
         fs::path store = MakeStore(data);
         // No text has a length below 0, so the check turns every row away. The table is built
         // under another name and renamed once the real one has been dropped.
         ChangeStore(data,
                     "CREATE TABLE p2 (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value "
                     "NOT NULL CHECK (length(key) < 0)); DROP TABLE prefs; "
                     "ALTER TABLE p2 RENAME TO prefs;");
         return store;
     },
     "could not be opened: it cannot be written: CHECK constraint failed"},
    {"a trigger that refuses every write",
     [](const fs::path& data) {
         fs::path store = MakeStore(data);
         // The trigger acts on inserts alone: the rows already there can still be read, and only
         // an attempt to write brings out its message.
         ChangeStore(data,
                     "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, "
                     "'writes are refused here'); END;");
         return store;
     },
     "could not be opened: it cannot be written: writes are refused here"},
    {"a write-ahead log that is a FIFO",
     [](const fs::path& data) {
         // SQLite looks for its write-ahead log under the store's name with "-wal" added. The FIFO
         // takes that name once the store has been closed.
         fs::path store = MakeStore(data);
         ::mkfifo((store.string() + "-wal").c_str(), 0600);
         return store;
     },
     "prefs.sqlite3-wal is not a plain file"},
    {"a shared-memory file that is a folder",
     [](const fs::path& data) {
         fs::path store = MakeStore(data);
         fs::create_directory(store.string() + "-shm");
         return store;
     },
     "prefs.sqlite3-shm is not a plain file"},
    {"a data folder the player cannot write",
     [](const fs::path& data) {
         fs::path store = MakeStore(data);
         // The folder can be listed and entered but takes no new file. The log cannot be made
         // either, so this row sets `logged` to false and its cause is looked for in the command's
         // output alone.
         fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
         return store;
     },
     "cannot be written: Permission denied", true, false},
};

// The parameter is the name of the command; the fixture keeps no state of its own.
class DataFolderErrors : public ::testing::TestWithParam<std::string> {};

TEST_P(DataFolderErrors, StopTheCommandNamingTheCauseAndTouchNothing) {
    const std::string& command = GetParam();
    for (const BadFolder& bad : kBadFolders) {
        el::testing::TempFolder temp;
        fs::path data = temp.path() / "data";
        fs::path kept = bad.make(data);
        // Read after the setup has finished, so that only changes made by the command count.
        std::string before = ReadText(kept);
        // Bare names remove the variables. If `play` got past the data folder, it would find no
        // display and fail with another message than the one expected.
        ExitlaneOptions options{.environment = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}};
        // Permission bits do not stop root, so under root these rows run as another user. For any
        // other tester the bits already hold.
        if (bad.asNobody && ::geteuid() == 0) {
            // The new user has to pass through the temporary folder, which needs the execute bit
            // for others; this makes its mode 0701.
            fs::permissions(temp.path(), fs::perms::owner_all | fs::perms::others_exec);
            // The entries change hands so that their owner bits, such as 0400 on the store or 0500
            // on the folder, apply to the user the command runs as.
            for (const auto& entry : fs::recursive_directory_iterator(temp.path()))
                ::chown(entry.path().c_str(), 65534, 65534);
            // Root's extra groups are dropped too, since they could open a way in through the
            // group bits.
            options.launcher = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        }

        ExitlaneRun run = RunExitlane(Command(command, data), options);
        EXPECT_EQ(run.code, 1) << bad.name << "\n" << run.out << run.err;
        EXPECT_THAT(run.err, HasSubstr("exitlane " + command +
                                       ": cannot keep the player's data in " + data.string()))
            << bad.name;
        // The streams are joined because the cause may stand in either: in the final message or in
        // the log lines that the sim prints.
        EXPECT_THAT(run.out + run.err, HasSubstr(bad.cause)) << bad.name;
        if (fs::is_directory(data) && bad.logged) {
            EXPECT_THAT(ReadText(data / "exitlane.log"), HasSubstr(bad.cause)) << bad.name;
        }
        EXPECT_EQ(ReadText(kept), before) << bad.name;
        EXPECT_FALSE(fs::exists(temp.path() / "never.png")) << bad.name;
    }
}

// GoogleTest numbers the values, so a failure under `/1` is `play`. Each command goes through the
// whole table.
INSTANTIATE_TEST_SUITE_P(EveryCommand, DataFolderErrors,
                         ::testing::Values("sim", "play", "screenshot"));

TEST(DataFolder, TheLogIsMadeForTheOwnerOnlyAndHoldsTheRunsLines) {
    el::testing::TempFolder temp;
    fs::path data = temp.path() / "data";
    fs::create_directories(data);
    // An unreadable save document is logged as it is set aside.
    el::PreferenceStore::Open(data / el::kPreferenceFileName)
        .value()
        ->SetString("ohAjhajCqn83869", "{");
    fs::path script = temp.path() / "dump.sim";
    std::ofstream(script) << "dump\n";
    // With a umask of 0 nothing is masked, so the mode 0600 checked at the end can only be the
    // game's own choice.
    ExitlaneRun run = RunExitlane({"sim", "--data-dir", data.string(), script.string()},
                                  {.launcher = {"sh", "-c", "umask 0; exec \"$0\" \"$@\""}});
    ASSERT_EQ(run.code, 0) << run.out << run.err;

    std::string logged;
    // Rebuilds the log from the output: the four characters of "log " are cut, so "log error x"
    // becomes "error x". The comparison below is of whole texts, which covers the order of the
    // lines and any line found on one side only.
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);)
        if (line.starts_with("log "))
            logged += line.substr(4) + "\n";
    // Without this check, two empty texts would count as equal.
    EXPECT_THAT(logged, HasSubstr("error "));
    EXPECT_EQ(ReadText(data / "exitlane.log"), logged);
    EXPECT_EQ(ModeOf(data / "exitlane.log"), 0600u);
}

// The game's own files in the data folder (its log, analytics and attribution lines, crash
// reports): a link, a FIFO or a folder planted in the place of one is neither written through nor
// waited on. The refusal is logged and the game plays on.

constexpr const char* kLinkRefused = "it is a symbolic link, which the game does not follow";

/// What a case plants in the place of one of the game's files.
enum class Plant { kLinkToFile, kLinkToFolder, kFifo, kFolder, kFile };

// The switch has no default, so a compiler can warn when a new kind lacks a name. The empty text
// is for a value outside the enumeration.
const char* NameOf(Plant plant) {
    switch (plant) {
        case Plant::kLinkToFile:
            return "a link to another program's file";
        case Plant::kLinkToFolder:
            return "a link to another program's folder";
        case Plant::kFifo:
            return "a FIFO";
        case Plant::kFolder:
            return "a folder";
        case Plant::kFile:
            return "a file";
    }
    return "";
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

struct Planted {
    std::string file;
    Plant plant;
    /// The log line that says the file was refused, after the file's path.
    std::string refusal;
};

// Leaves `{}` in place of the path, which the test fills in for each case.
std::string Cannot(const std::string& service, const std::string& cause) {
    return service + ": cannot append to {}: " + cause;
}

const std::string kLogFile = "Log file {} could not be opened: ";
const std::string kCrashes = "Crash reports are off: {} cannot be used: ";

// The texts hold the exact reason for each kind of plant, so a refusal for the wrong reason fails.
// `crashes` is meant to be a folder, which is why a plain file is refused there.
const Planted kPlanted[] = {
    {std::string(el::kAnalyticsFileName), Plant::kLinkToFile, Cannot("Analytics", kLinkRefused)},
    {std::string(el::kAnalyticsFileName), Plant::kFifo,
     Cannot("Analytics", "it is not a regular file")},
    {std::string(el::kAnalyticsFileName), Plant::kFolder, Cannot("Analytics", "it is a folder")},
    {std::string(el::kAttributionFileName), Plant::kLinkToFile,
     Cannot("Attribution", kLinkRefused)},
    {std::string(el::kAttributionFileName), Plant::kFifo,
     Cannot("Attribution", "it is not a regular file")},
    {std::string(el::kAttributionFileName), Plant::kFolder,
     Cannot("Attribution", "it is a folder")},
    {"exitlane.log", Plant::kLinkToFile, kLogFile + kLinkRefused},
    {"exitlane.log", Plant::kFifo, kLogFile + "it is not a regular file"},
    {"exitlane.log", Plant::kFolder, kLogFile + "it is a folder"},
    {"crashes", Plant::kLinkToFolder, kCrashes + kLinkRefused},
    {"crashes", Plant::kFile, kCrashes + "it is not a folder"},
};

TEST(DataFiles, APlantedLinkFifoOrFolderIsRefusedAndTheGamePlaysOn) {
    for (const Planted& c : kPlanted) {
        el::testing::TempFolder temp;
        fs::path data = temp.path() / "data", file = data / c.file;
        fs::path elsewhere = temp.path() / "elsewhere", theirs = elsewhere / "theirs.txt";
        fs::create_directories(elsewhere);
        // A known starting mode of 0755, whatever the umask, lets the later check notice a change
        // made through the link.
        fs::permissions(elsewhere, fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
        std::ofstream(theirs) << "another program's own\n";
        fs::create_directories(data);
        switch (c.plant) {
            case Plant::kLinkToFile:
                fs::create_symlink(theirs, file);
                break;
            case Plant::kLinkToFolder:
                fs::create_directory_symlink(elsewhere, file);
                break;
            case Plant::kFifo:
                // Nobody opens the other end, so a game that opened this FIFO in the ordinary
                // blocking way would wait until the time limit below.
                ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
                break;
            case Plant::kFolder:
                fs::create_directory(file);
                break;
            case Plant::kFile:
                std::ofstream(file) << "not a folder\n";
                break;
        }
        // The level start goes to the attribution file; the win, to analytics.
        fs::path script = temp.path() / "win.sim";
        // The script ends with `dump`, so a dump in the output shows that the game went on through
        // the level after the refusal.
        std::ofstream(script) << "frames 3\nclick Main/_startButton\nswipe car-1 +1\nseconds 5\n"
                                 "dump\n";

        ExitlaneProcess game(
            {"sim", "--consent", "agree", "--data-dir", data.string(), script.string()});
        ExitlaneRun run = game.Wait(std::chrono::seconds(60));
        std::string name = c.file + " as " + NameOf(c.plant);
        EXPECT_EQ(run.code, 0) << name << " (a FIFO waited on is killed: -1)\n" << run.err;
        std::string refusal = c.refusal;
        // Puts the path in place of `{}`, two characters long. The path differs in each case,
        // since each has its own temporary folder.
        refusal.replace(refusal.find("{}"), 2, file.string());
        EXPECT_THAT(run.out, HasSubstr("log error " + refusal)) << name;
        EXPECT_THAT(run.out, HasSubstr("dump ")) << name;
        EXPECT_EQ(ReadText(theirs), "another program's own\n") << name;
        EXPECT_EQ(ModeOf(elsewhere), 0755u) << name;
        // The folder began with `theirs.txt` alone, so a count above one means that something was
        // created through the link.
        EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1)
            << name;
        // A refused log cannot hold the refusal, and reading a FIFO in its place would block.
        if (c.file != "exitlane.log") {
            EXPECT_THAT(ReadText(data / "exitlane.log"), HasSubstr("error " + refusal)) << name;
        }
        // A file refused on every line is said once.
        EXPECT_EQ(Occurrences(run.out, refusal), 1u) << name << "\n" << run.out;
    }
}

}  // namespace
}  // namespace exitlane::testing
