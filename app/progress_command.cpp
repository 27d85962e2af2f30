/*
 * Exports the player's progress as a code or imports one, without starting the game. Both ways
 * resolve and open the data folder, then load the save data through DataManager; export prints
 * from the session, while import replaces the progress and waits for the store to finish writing.
 * An import decodes its code before the folder is opened and checks for existing progress before
 * it replaces anything.
 */
#include "progress_command.h"

#include <fmt/format.h>

#include <iostream>

#include "persistence/data_manager.h"
#include "persistence/progress_code.h"
#include "platform/data_folder.h"
#include "startup.h"

namespace exitlane {

CLI::App* AddProgressCommand(CLI::App& app, ProgressOptions& options) {
    CLI::App* progress =
        app.add_subcommand("progress", "Move the player's progress as a short code");
    // Exactly one subcommand has to be given, so RunProgress can take anything that is not
    // `import` as `export`.
    progress->require_subcommand(1);
    CLI::App* exported = progress->add_subcommand("export", "Print the player's progress code");
    exported->add_option("--data-dir", options.dataDir, "Folder of the player's data");
    CLI::App* imported =
        progress->add_subcommand("import", "Put a progress code's progress in place");
    imported->add_option("code", options.code, "The progress code")->required();
    imported->add_option("--data-dir", options.dataDir, "Folder of the player's data");
    imported->add_flag("--replace", options.replace, "Replace the progress the folder holds");
    return progress;
}

int RunProgress(const CLI::App& progress, const ProgressOptions& options) {
    bool importing = progress.got_subcommand("import");
    std::string command = importing ? "exitlane progress import" : "exitlane progress export";
    // A bad code is refused before the data folder is touched.
    std::expected<UserSaveModel, std::string> read;
    // The assignment sits behind the test of `importing`, so an export skips it and leaves `read`
    // holding an empty model that is not used.
    if (importing && !(read = ReadProgressCode(options.code))) {
        std::cerr << command << ": " << read.error() << '\n';
        return 1;
    }
    std::optional<std::filesystem::path> given;
    if (!options.dataDir.empty())
        given = options.dataDir;
    auto resolved = el::ResolveDataFolder(given);
    if (!resolved) {
        std::cerr << command << ": there is no folder for the player's data; give --data-dir\n";
        return 1;
    }
    const std::filesystem::path& folder = *resolved;
    LogSinks sinks;
    if (auto opened = OpenDataFolder(folder, sinks); !opened) {
        std::cerr << command << ": " << opened.error() << '\n';
        return 1;
    }
    // Needs the preference store that OpenDataFolder has just opened, and must run before the
    // session is read or progress is looked for.
    DataManager::InitSaveData();
    if (!importing) {
        std::cout << WriteProgressCode(DataManager::Session()) << '\n' << std::flush;
        // The flush comes first so that a failed write, such as to a full disk, shows in the
        // stream's state and gives exit code 1.
        return std::cout ? 0 : 1;
    }
    // An import into a folder without progress needs no flag; otherwise the message names the
    // level and coins that would be lost.
    if (DataManager::HasProgress() && !options.replace) {
        const UserSessionModel& session = DataManager::Session();
        std::cerr << fmt::format(
            "{}: {} holds progress (level {}, {} coins); give --replace to replace it\n", command,
            folder.string(), session.CurrentLevelHumanNumber(), session.UserCoins);
        return 1;
    }
    if (!DataManager::ReplaceProgress(*read)) {
        std::cerr << command << ": the progress could not be stored; nothing was changed\n";
        return 1;
    }
    // ReplaceProgress succeeding is not the end: values that found the store busy are waited for
    // here, and a failure still gives 1.
    if (auto saved = FinishSaving(); !saved) {
        std::cerr << command << ": " << saved.error() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace exitlane
