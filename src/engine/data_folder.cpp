/*
 * Decides where the game keeps its data, makes that folder usable and private to its owner, and
 * locks it against a second running instance. The steps build on each other: the resolved path is
 * only a name until CreateDataFolder has made it, and Take needs the folder to exist because it
 * opens a file inside. Failures come back as error text, while problems that do not prevent use
 * are logged as warnings.
 */
#include "platform/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "platform/log.h"

namespace el {

std::expected<std::filesystem::path, std::string> ResolveDataFolder(
    const std::optional<std::filesystem::path>& dataDir) {
    return ResolveDataFolder(dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::expected<std::filesystem::path, std::string> ResolveDataFolder(
    const std::optional<std::filesystem::path>& dataDir, const char* xdgDataHome,
    const char* home) {
    // An empty path counts as not given and falls through to the environment.
    if (dataDir && !dataDir->empty())
        return *dataDir;
    // A relative or empty value is skipped, not reported: with "data" here and a home of
    // "/home/a", the result is "/home/a/.local/share/exitlane".
    if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / "exitlane";
    }
    if (home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "exitlane";
    return std::unexpected("No data folder: neither --data-dir, $XDG_DATA_HOME nor $HOME is set");
}

std::expected<void, std::string> CreateDataFolder(const std::filesystem::path& folder) {
    if (folder.empty())
        return std::unexpected("No data folder");
    std::filesystem::path partial;
    // Creates one level at a time: "/a/b" is tried as "/", "/a" and "/a/b".
    for (const auto& part : folder) {
        partial /= part;
        // The root is there already; some systems (the browser's) refuse even to try it.
        if (partial == partial.root_path())
            continue;
        // mkdir takes the umask away from the mode: a folder of the game's own is made owner-only
        // and usable by its owner whatever the umask.
        if (::mkdir(partial.c_str(), 0700) == 0 && ::chmod(partial.c_str(), 0700) == 0)
            continue;
        // Something other than a folder may have this name too; the stat after the loop catches
        // that for the last level.
        if (errno == EEXIST)
            continue;
        return std::unexpected(fmt::format("Data folder {} could not be created: {}",
                                           folder.string(), std::strerror(errno)));
    }
    // stat follows links, so a symbolic link to a folder is accepted.
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return std::unexpected(
            fmt::format("Data folder {} could not be created: not a folder", folder.string()));
    }
    // Creating files in a folder takes both write and search permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return std::unexpected(fmt::format("Data folder {} cannot be written: {}", folder.string(),
                                           std::strerror(errno)));
    }
    // The folder is the game's own: one that others may read or enter is narrowed to its owner.
    if ((st.st_mode & 077) != 0) {
        // Mode 0755 leaves 055 under the mask and is narrowed. `st` was read before the change, so
        // the warnings show the old mode, and a failed chmod does not stop the game from using the
        // folder.
        if (::chmod(folder.c_str(), 0700) == 0)
            log::Warning("Data folder {} was open to others (mode {:o}); it is now owner-only",
                         folder.string(), st.st_mode & 0777);
        else
            log::Warning(
                "Data folder {} is open to others (mode {:o}) and could not be narrowed: {}",
                folder.string(), st.st_mode & 0777, std::strerror(errno));
    }
    return {};
}

// Takes over a descriptor that is already open and locked; closing it in the destructor gives up
// the lock. The lock file itself stays on disk.
DataFolderLock::DataFolderLock(int fd) : _fd(fd) {}

DataFolderLock::~DataFolderLock() {
    ::close(_fd);
}

std::expected<std::unique_ptr<DataFolderLock>, std::string> DataFolderLock::Take(
    const std::filesystem::path& folder) {
    std::filesystem::path file = folder / kDataFolderLockName;
    // O_TRUNC is left out on purpose: it would wipe the holder's process number before the lock is
    // even tried.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return std::unexpected(fmt::format("Data folder {} cannot be locked: {} is not a file",
                                           folder.string(), file.string()));
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting. The system drops
    // the lock when its holder dies, so a file left over from a crash does not block the next
    // start.
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (fd >= 0 && errno == EWOULDBLOCK) {
            char text[32] = {};
            // Reading one byte less than the buffer keeps a terminating zero for strtol. If the
            // holder has not written its number yet, pid is 0 and the message leaves it out.
            ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
            long pid = n > 0 ? std::strtol(text, nullptr, 10) : 0;
            ::close(fd);
            std::string holder = pid > 0 ? fmt::format(" (process {})", pid) : "";
            return std::unexpected(
                fmt::format("Data folder {} is already in use by another Exit Lane{}",
                            folder.string(), holder));
        }
        // Copied before close, which may change errno.
        std::string cause = std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return std::unexpected(
            fmt::format("Data folder {} cannot be locked: {}", folder.string(), cause));
    }
    // Who holds the folder, for the message of the next one who tries.
    std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, as writing "99" over "12345" would leave old digits behind. A failure only
    // warns, because the lock is already held and the number serves just the message.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0)
        log::Warning("Data folder lock {} could not name this process: {}", file.string(),
                     std::strerror(errno));
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

}  // namespace el
