// The game's own files in the data folder (its log, analytics and attribution lines, crash
// reports): a link, a FIFO or a folder planted in the place of one is neither written through nor
// waited on. The refusal is logged and the game plays on.

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform_store/temp_folder.h"
#include "support/exitlane_process.h"

namespace exitlane::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Puts a link, a FIFO, a folder or a plain file where the sim wants a file or folder of its own,
// then plays a short script to its end. The table gives the name, the plant and the refusal
// expected; the loop builds each case in a fresh temporary folder and fills the path into the
// refusal. The run must exit 0, log the refusal and reach its final dump, while the folder beside
// the data folder stays as it was. The helpers answer empty text or mode 0 for a path that is
// missing, so such a case fails its check and does not throw.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// `stat` follows links, so this is the mode of what a link points to. A result of 0 can mean a
// failed call as well as a file with no permissions.
unsigned ModeOf(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

constexpr const char* kLinkRefused = "it is a symbolic link, which the game does not follow";

/// What a case plants in the place of one of the game's files.
enum class Plant { kLinkToFile, kLinkToFolder, kFifo, kFolder, kFile };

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

struct Planted {
    std::string file;
    Plant plant;
    /// The log line that says the file was refused, after the file's path.
    std::string refusal;
};

// The `{}` stays in the text until the test knows the path: Cannot("Analytics", "it is a folder")
// gives "Analytics: cannot append to {}: it is a folder".
std::string Cannot(const std::string& service, const std::string& cause) {
    return service + ": cannot append to {}: " + cause;
}

// These two must stay above the table, which is built from them: globals of one file are
// initialised from top to bottom.
const std::string kLogFile = "Log file {} could not be opened: ";
const std::string kCrashes = "Crash reports are off: {} cannot be used: ";

// For `crashes` the kinds turn round: the game wants a folder there, so a plain file is the wrong
// thing and a folder is no case.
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
        // The mode is set outright, so the umask has no say in it. A game that tightened the
        // permissions through the link would show as something other than 0755.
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
                // Opening a FIFO for one direction normally blocks until the other end is opened,
                // and here nobody opens it.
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
        std::ofstream(script) << "frames 3\nclick Main/_startButton\nswipe car-1 +1\nseconds 5\n"
                                 "dump\n";

        ExitlaneProcess game({"sim", "--data-dir", data.string(), script.string()});
        // The limit turns a game that hangs on a FIFO into a failed case instead of a stuck test
        // run.
        ExitlaneRun run = game.Wait(std::chrono::seconds(60));
        std::string name = c.file + " as " + NameOf(c.plant);
        EXPECT_EQ(run.code, 0) << name << " (a FIFO waited on is killed: -1)\n" << run.err;
        std::string refusal = c.refusal;
        // Replaces the two characters of `{}` with the real path. A refusal without them would
        // make `find` answer npos and `replace` throw.
        refusal.replace(refusal.find("{}"), 2, file.string());
        EXPECT_THAT(run.out, HasSubstr("log error " + refusal)) << name;
        EXPECT_THAT(run.out, HasSubstr("dump ")) << name;
        // Three checks cover the ways through a link: the text shows a write into the file, the
        // mode a change of permissions, and the count of one a new file in the folder.
        EXPECT_EQ(ReadText(theirs), "another program's own\n") << name;
        EXPECT_EQ(ModeOf(elsewhere), 0755u) << name;
        EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1)
            << name;
        // With the log's own place taken there is no log to read, and opening a planted FIFO here
        // would block the test.
        if (c.file != "exitlane.log") {
            EXPECT_THAT(ReadText(data / "exitlane.log"), HasSubstr("error " + refusal)) << name;
        }
    }
}

}  // namespace
}  // namespace exitlane::testing
