/*
 * Chooses the folder for the game's data and makes it, private to its owner. A folder given by the
 * caller wins over the XDG one, and that over the home folder; when none serves, the result is an
 * empty path, which CreateDataFolder answers with false. Resolving only computes a path, so
 * nothing is made on disk until CreateDataFolder runs.
 */
#include "platform/data_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/log.h"

namespace el {

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& dataDir) {
    return ResolveDataFolder(dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& dataDir,
                                        const char* xdgDataHome, const char* home) {
    if (dataDir && !dataDir->empty())
        return *dataDir;
    // A relative path or an empty string does not count as set and falls through to $HOME.
    if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / "exitlane";
    }
    if (home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "exitlane";
    log::Error("No data folder: neither --data-dir, $XDG_DATA_HOME nor $HOME is set");
    return {};
}

bool CreateDataFolder(const std::filesystem::path& folder) {
    if (folder.empty())
        return false;
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        // The root is there already; some systems (the browser's) refuse even to try it.
        if (partial == partial.root_path())
            continue;
        // EEXIST also comes back for a plain file in the way. As the last part it is caught by the
        // stat below; as a parent it makes the next mkdir fail.
        if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST)
            continue;
        log::Error("Data folder {} could not be created: {}", folder.string(),
                   std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        log::Error("Data folder {} could not be created: not a folder", folder.string());
        return false;
    }
    // The folder is the game's own: one that others may read or enter is narrowed to its owner.
    if ((st.st_mode & 077) != 0) {
        // Mode 0755 leaves 055 under the mask and is narrowed, 0700 leaves 0. A failed chmod only
        // warns, and the result is still true.
        if (::chmod(folder.c_str(), 0700) == 0)
            log::Warning("Data folder {} was open to others (mode {:o}); it is now owner-only",
                         folder.string(), st.st_mode & 0777);
        else
            log::Warning(
                "Data folder {} is open to others (mode {:o}) and could not be narrowed: {}",
                folder.string(), st.st_mode & 0777, std::strerror(errno));
    }
    return true;
}

}  // namespace el
